// Counts and announces level starts and finishes to the analytics providers.
#include "game/SDKBundle/AnalyticsManager.h"

#include "game/SDKBundle/AnalyticsServiceProvider.h"
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/SDKBundle/SDKBundleSettings.h"
#include "game/SDKBundle/TarnicLog.h"

namespace {

// Turns calls from the game into stored counters and events for subscribers. A track call for a
// start or finish first updates the flag and the stored counters, then raises its event, so a
// handler that reads them finds the current run already included. The provider lives in a
// function-local static, empty until Initialize fills it and again after Shutdown.
std::unique_ptr<AnalyticsServiceProvider>& Provider() {
  static std::unique_ptr<AnalyticsServiceProvider> provider;
  return provider;
}

std::string LevelOrGame(std::string_view level) {
  return level.empty() ? std::string(AnalyticsManager::NO_GAME_LEVEL) : std::string(level);
}

}  // namespace

void AnalyticsManager::Initialize(const SDKBundleSettings& settings, bool consent) {
  if (settings.analyticsServiceEnabled) {
    // On a repeated call the new provider is built before the assignment destroys the old one, so
    // both exist for a moment; no event is raised in between.
    Provider() = std::make_unique<AnalyticsServiceProvider>();
    Provider()->Initialize(consent);
  }
  // The social SDK is a platform service this build does not carry; its application id stays
  // in the settings and out of the log.
  TarnicLog::Log("TarnicSDKBundle", "Social SDK initialized");
}

AnalyticsServiceProvider* AnalyticsManager::ServiceProvider() { return Provider().get(); }

void AnalyticsManager::TrackGameStarted(std::string_view level, const EventProperties& properties) {
  hasGameStarted_ = true;
  AnalyticsStorageHelper::IncrementGameCount();
  OnGameStartedEvent.Raise(LevelOrGame(level), properties);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, float score, std::string_view level,
                                         const EventProperties& properties) {
  hasGameStarted_ = false;
  // Storage gets the raw name while subscribers get the substitute: an empty level clears the
  // stored one but is announced as "game".
  AnalyticsStorageHelper::SetLastLevel(level);
  if (levelComplete) AnalyticsStorageHelper::IncrementSuccessfulGameCount();
  OnGameFinishedEvent.Raise(levelComplete, score, LevelOrGame(level), properties);
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName, const EventProperties& properties,
                                        const std::string& type,
                                        const std::vector<SDKBundle::AnalyticsProvider>& providers) {
  OnTrackCustomEvent.Raise(eventName, properties, type, providers);
}

void AnalyticsManager::RaiseGameResumed() { OnGameResumedEvent.Raise(); }

void AnalyticsManager::Shutdown() {
  // Stored counters are left alone; only in-memory state is dropped.
  Provider().reset();
  hasGameStarted_ = false;
}
