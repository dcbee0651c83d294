// A row of the sign-in table: one day of the sequence and its reward.
#include "game/data/RefSign.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"

OrderedMap<int32_t, RefSign> RefSign::cacheMap;

void RefSign::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Day = GetInt("Day");
  RewardType = GetEnum<::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
  // A claim adds the amount to the gold: a negative one would take gold away, a huge one overflow it.
  if (const int32_t kept = std::clamp(RewardNum, 0, kMaxRewardNum); kept != RewardNum) {
    engine::Log::Error(fmt::format("Table \"{}\" row {}: RewardNum {} of day {} is outside 0..{}; {} is paid",
                                   GetClassName(), line, RewardNum, Day, kMaxRewardNum, kept));
    RewardNum = kept;
  }
}

const RefSign* RefSign::GetRef(int32_t day) {
  const RefSign* ref = cacheMap.Find(day);
  if (ref == nullptr) engine::Log::Error("error RefSign key:" + std::to_string(day));
  return ref;
}
