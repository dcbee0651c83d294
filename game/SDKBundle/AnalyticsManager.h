// Counts and announces level starts and finishes to the analytics providers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/SDKBundle/AnalyticsEvent.h"
#include "game/SDKBundle/EventProperties.h"
#include "game/SDKBundle/SDKBundle.h"

class AnalyticsServiceProvider;
class SDKBundleSettings;

class AnalyticsManager {
 public:
  // Reported in place of a missing level name.
  static constexpr const char* NO_GAME_LEVEL = "game";

  static inline AnalyticsEvent<const std::string&, const EventProperties&> OnGameStartedEvent;
  static inline AnalyticsEvent<bool, float, const std::string&, const EventProperties&> OnGameFinishedEvent;
  static inline AnalyticsEvent<const std::string&, const EventProperties&, const std::string&,
                               const std::vector<SDKBundle::AnalyticsProvider>&>
      OnTrackCustomEvent;
  // Raised when the game comes back from a pause; nothing in this game listens.
  static inline AnalyticsEvent<> OnGameResumedEvent;

  static bool HasGameStarted() { return hasGameStarted_; }

  // Brings up the analytics service provider (when the settings enable it) and the social SDK.
  static void Initialize(const SDKBundleSettings& settings, bool consent = true);
  // The provider, or null when the service is not enabled or not initialised yet.
  static AnalyticsServiceProvider* ServiceProvider();

  static void TrackGameStarted(std::string_view level, const EventProperties& properties = {});
  static void TrackGameFinished(bool levelComplete, float score, std::string_view level,
                                const EventProperties& properties = {});
  static void TrackCustomEvent(const std::string& eventName, const EventProperties& properties,
                               const std::string& type, const std::vector<SDKBundle::AnalyticsProvider>& providers);
  static void RaiseGameResumed();
  // Back to before Initialize: the provider goes (and stops listening) and no game has started.
  static void Shutdown();

 private:
  static inline bool hasGameStarted_ = false;
};
