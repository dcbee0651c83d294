// The bundle's counters in the preferences store: level starts, level wins and the last level finished.
#include "game/SDKBundle/AnalyticsStorageHelper.h"

#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/data/SaturatingInt.h"

// Each call goes straight to the preferences store and nothing is cached here, so an increment is
// a read, an add and a write. A count with no stored value reads as 0, so its first increment
// writes 1.
int32_t AnalyticsStorageHelper::GetGameCount() { return engine::Prefs::Get().GetInt(GAME_COUNT, 0); }

void AnalyticsStorageHelper::IncrementGameCount() {
  engine::Prefs::Get().SetInt(GAME_COUNT, SaturatingAdd(GetGameCount(), 1));
}

int32_t AnalyticsStorageHelper::GetSuccessfulGameCount() {
  return engine::Prefs::Get().GetInt(SUCCESSFUL_GAME_COUNT, 0);
}

void AnalyticsStorageHelper::IncrementSuccessfulGameCount() {
  engine::Prefs::Get().SetInt(SUCCESSFUL_GAME_COUNT, SaturatingAdd(GetSuccessfulGameCount(), 1));
}

std::string AnalyticsStorageHelper::GetLastLevel() { return engine::Prefs::Get().GetString(LEVEL, ""); }

void AnalyticsStorageHelper::SetLastLevel(std::string_view level) {
  // Removing the key lets GetLastLevel fall back to "": finishing "3" and then an unnamed level
  // leaves no "3" behind.
  if (level.empty()) {
    engine::Prefs::Get().DeleteKey(LEVEL);
  } else {
    engine::Prefs::Get().SetString(LEVEL, level);
  }
}
