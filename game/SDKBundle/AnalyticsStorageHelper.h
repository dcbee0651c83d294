// The bundle's counters in the preferences store: level starts, level wins and the last level finished.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/SaveKeys.h"

class AnalyticsStorageHelper {
 public:
  static constexpr const char* GAME_COUNT = SaveKeys::BUNDLE_GAME_COUNT;
  static constexpr const char* SUCCESSFUL_GAME_COUNT = SaveKeys::BUNDLE_SUCCESSFUL_GAME_COUNT;
  static constexpr const char* LEVEL = SaveKeys::BUNDLE_LEVEL;

  // The counters stop at the most an int holds.
  static int32_t GetGameCount();
  static void IncrementGameCount();
  static int32_t GetSuccessfulGameCount();
  static void IncrementSuccessfulGameCount();
  // Empty when no level was reported as finished (or the last one had no name).
  static std::string GetLastLevel();
  // An empty level deletes the key.
  static void SetLastLevel(std::string_view level);
};
