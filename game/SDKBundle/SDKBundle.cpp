// The one entry point the game uses to report level starts and finishes to analytics.
#include "game/SDKBundle/SDKBundle.h"

#include <algorithm>
#include <optional>

#include "game/SDKBundle/AnalyticsManager.h"
#include "game/SDKBundle/SDKBundleSettings.h"

namespace {

// Passes level starts, finishes and custom events straight on to AnalyticsManager and answers
// questions about the bundle's settings. The settings sit in one cache that is filled on the first
// query and shared by the two enabled checks and the token getter. With no settings resource, both
// checks give false and the token is empty.
struct CachedSettings {
  bool loaded = false;
  std::optional<SDKBundleSettings> settings;
};

CachedSettings& Cache() {
  static CachedSettings cache;
  return cache;
}

}  // namespace

const SDKBundleSettings* SDKBundle::Settings() {
  CachedSettings& cache = Cache();
  // Tests the flag, not the optional, so a missing resource is looked up once and then remembered
  // as null.
  if (!cache.loaded) {
    cache.settings = SDKBundleSettings::Load();
    cache.loaded = true;
  }
  return cache.settings ? &*cache.settings : nullptr;
}

// Pointers handed out earlier by Settings() must not be used after this, since they point into the
// cache.
void SDKBundle::ForgetSettings() { Cache() = {}; }

bool SDKBundle::IsAnalyticsServiceEnabled() {
  const SDKBundleSettings* settings = Settings();
  return settings != nullptr && settings->analyticsServiceEnabled;
}

bool SDKBundle::IsAttributionEnabled() {
  const SDKBundleSettings* settings = Settings();
  return settings != nullptr && settings->attributionEnabled;
}

std::string SDKBundle::getToken() {
  const SDKBundleSettings* settings = Settings();
  if (settings == nullptr) return "";
  std::string text = settings->attributionAndroidAppToken;
  // Removes just the space character, inside the text too: "ab 12 " becomes "ab12"; tabs and line
  // breaks stay.
  std::erase(text, ' ');
  return text;
}

void SDKBundle::OnGameStarted(std::string_view levelNumber) { AnalyticsManager::TrackGameStarted(levelNumber); }

void SDKBundle::OnGameStarted(std::string_view levelNumber, const EventProperties& eventProperties) {
  AnalyticsManager::TrackGameStarted(levelNumber, eventProperties);
}

// Wins reported this way carry score 0 and no extra properties.
void SDKBundle::GameSuccess(std::string_view level) { OnGameFinished(true, 0.0f, level); }

void SDKBundle::GameFailed(std::string_view level) { OnGameFinished(false, 0.0f, level); }

void SDKBundle::GameFinished(bool success, std::string_view level) { OnGameFinished(success, 0.0f, level); }

void SDKBundle::OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                               const EventProperties& eventProperties) {
  AnalyticsManager::TrackGameFinished(levelComplete, score, levelNumber, eventProperties);
}

void SDKBundle::TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties,
                                 const std::string& type, const std::vector<AnalyticsProvider>& analyticsProviders) {
  AnalyticsManager::TrackCustomEvent(eventName, eventProperties, type, analyticsProviders);
}
