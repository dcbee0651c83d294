// The one entry point the game uses to report level starts and finishes to analytics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/SDKBundle/EventProperties.h"

class SDKBundleSettings;

class SDKBundle {
 public:
  static constexpr const char* Version = "1.0.4";

  enum class AnalyticsProvider : int32_t {
    TarnicAnalytics = 0,  // the bundle itself
    AnalyticsService = 1,  // the outside analytics service; the only one events are routed to
  };

  static inline std::string token;

  // The settings resource, loaded on first use; null when it is missing.
  static const SDKBundleSettings* Settings();
  // Forgets the loaded settings: the next use reads the resource again.
  static void ForgetSettings();
  static bool IsAnalyticsServiceEnabled();
  static bool IsAttributionEnabled();
  // The Android attribution token with every blank removed.
  static std::string getToken();

  static void OnGameStarted(std::string_view levelNumber);
  static void OnGameStarted(std::string_view levelNumber, const EventProperties& eventProperties);
  static void GameSuccess(std::string_view level);
  static void GameFailed(std::string_view level);
  static void GameFinished(bool success, std::string_view level);
  static void OnGameFinished(bool levelComplete, float score, std::string_view levelNumber,
                             const EventProperties& eventProperties = {});
  static void TrackCustomEvent(const std::string& eventName, const EventProperties& eventProperties,
                               const std::string& type, const std::vector<AnalyticsProvider>& analyticsProviders);
};
