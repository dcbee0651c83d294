// Turns the bundle's game events into analytics-service events and passes them through the queue.
#include "game/SDKBundle/AnalyticsServiceProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/SDKBundle/AnalyticsManager.h"

namespace {

// To the nearest whole number, halves to even, saturating at the ends of int32.
int32_t WholeScore(float score) {
  // NaN would fail both range tests below and reach the cast, which is undefined for it, so it
  // becomes 0 first.
  if (std::isnan(score)) return 0;
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const float rounded = std::nearbyint(score);
  // The bound is 2^31 because int32's maximum, 2147483647, has no exact float; the next float
  // down, 2147483520, still fits the cast.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace

AnalyticsServiceProvider::AnalyticsServiceProvider() {
  // The lambdas capture this, so the object must stay at one address until its ids are removed;
  // that is why copying is deleted and the destructor unsubscribes.
  startedId_ = AnalyticsManager::OnGameStartedEvent.Add(
      [this](const std::string& level, const EventProperties& properties) { OnGameStarted(level, properties); });
  finishedId_ = AnalyticsManager::OnGameFinishedEvent.Add(
      [this](bool levelComplete, float score, const std::string& level, const EventProperties& properties) {
        OnGameFinished(levelComplete, score, level, properties);
      });
  customId_ = AnalyticsManager::OnTrackCustomEvent.Add(
      [this](const std::string& eventName, const EventProperties& properties, const std::string& type,
             const std::vector<SDKBundle::AnalyticsProvider>& providers) {
        OnTrackCustomEvent(eventName, properties, type, providers);
      });
}

AnalyticsServiceProvider::~AnalyticsServiceProvider() { Unsubscribe(); }

void AnalyticsServiceProvider::Initialize(bool consent) {
  queue_.Initialize(consent);
  if (!consent) Unsubscribe();
}

void AnalyticsServiceProvider::OnGameStarted(const std::string& level, const EventProperties&) {
  queue_.AddProgressEvent(ProgressionStatus::Start, level);
}

void AnalyticsServiceProvider::OnGameFinished(bool levelComplete, float score, const std::string& level,
                                              const EventProperties&) {
  // A score is passed for losses too, so a finish reported with 0.0f is recorded as 0, whereas a
  // start carries no score at all.
  queue_.AddProgressEvent(levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail, level,
                          WholeScore(score));
}

void AnalyticsServiceProvider::OnTrackCustomEvent(const std::string& eventName, const EventProperties&,
                                                  const std::string&,
                                                  const std::vector<SDKBundle::AnalyticsProvider>& providers) {
  // An empty list, or one naming only TarnicAnalytics, ends here. For the rest just the name goes
  // on; properties and type are not forwarded.
  if (std::find(providers.begin(), providers.end(), SDKBundle::AnalyticsProvider::AnalyticsService) ==
      providers.end()) {
    return;
  }
  queue_.AddDesignEvent(eventName);
}

void AnalyticsServiceProvider::Unsubscribe() {
  AnalyticsManager::OnGameStartedEvent.Remove(startedId_);
  AnalyticsManager::OnGameFinishedEvent.Remove(finishedId_);
  AnalyticsManager::OnTrackCustomEvent.Remove(customId_);
  // Add hands out ids from 1 upwards, so with zeros a second call removes nothing, as when the
  // destructor runs after consent was refused.
  startedId_ = finishedId_ = customId_ = 0;
}
