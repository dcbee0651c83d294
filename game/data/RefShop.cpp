// A row of the shop table: an item and how it unlocks.
#include "game/data/RefShop.h"

#include <string>

#include "engine/core/Log.h"

OrderedMap<int32_t, RefShop> RefShop::cacheMap;

void RefShop::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  ItemId = GetInt("ItemId");
  UnLockType = GetEnum<::UnLockType>("UnLockType");
  Param = GetInt("Param");
  Desc = GetString("Desc");
}

const RefShop* RefShop::GetRef(int32_t itemID) {
  const RefShop* ref = cacheMap.Find(itemID);
  if (ref == nullptr) engine::Log::Error("error RefShop key:" + std::to_string(itemID));
  return ref;
}
