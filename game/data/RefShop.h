// A row of the shop table: an item and how it unlocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/TypeName.h"
#include "game/data/OrderedMap.h"
#include "game/data/RefBase.h"
#include "game/meta/UnLockType.h"

class RefShop : public RefBase {
 public:
  // Every shop row by ItemId, in table order.
  static OrderedMap<int32_t, RefShop> cacheMap;

  int32_t ItemId = 0;
  ::UnLockType UnLockType = ::UnLockType::None;
  // The gold amount to reach (Gold) or the task to complete (Task); unused for None.
  int32_t Param = 0;
  // Shown to the player; "{0}" receives the gold amount or the task's condition.
  std::string Desc;

  std::string_view GetFirstKeyName() const override { return "ItemId"; }
  std::string_view GetClassName() const override { return TypeName<RefShop>(); }
  void LoadByLine(const TableRow& _value, int _line) override;

  // The row, or none after logging the missing key.
  static const RefShop* GetRef(int32_t itemID);
};
