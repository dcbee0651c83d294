// A row of the sign-in table: one day of the sequence and its reward.
#include "game/data/RefSign.h"

#include <string>

#include "engine/core/Log.h"

OrderedMap<int32_t, RefSign> RefSign::cacheMap;

void RefSign::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Day = GetInt("Day");
  RewardType = GetEnum<::RewardType>("RewardType");
  RewardNum = GetInt("RewardNum");
}

const RefSign* RefSign::GetRef(int32_t day) {
  const RefSign* ref = cacheMap.Find(day);
  if (ref == nullptr) engine::Log::Error("error RefSign key:" + std::to_string(day));
  return ref;
}
