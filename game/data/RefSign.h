// A row of the sign-in table: one day of the sequence and its reward.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/TypeName.h"
#include "game/data/OrderedMap.h"
#include "game/data/RefBase.h"
#include "game/meta/RewardType.h"

class RefSign : public RefBase {
 public:
  // Every sign-in row by Day, in table order.
  static OrderedMap<int32_t, RefSign> cacheMap;

  // 1, 2, 3, ...: only the day after the last claimed one can be claimed.
  int32_t Day = 0;
  ::RewardType RewardType = ::RewardType::Coin;
  int32_t RewardNum = 0;
  // The most one day may pay; the table's amounts are brought into 0..this as they are read.
  static constexpr int32_t kMaxRewardNum = 1000000;

  std::string_view GetFirstKeyName() const override { return "Day"; }
  std::string_view GetClassName() const override { return TypeName<RefSign>(); }
  void LoadByLine(const TableRow& _value, int _line) override;

  // The row, or none after logging the missing key.
  static const RefSign* GetRef(int32_t day);
};
