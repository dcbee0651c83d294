// What a sign-in day rewards; every reward is paid out as gold.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class RewardType : int32_t {
  Coin = 0,
  Item = 1,
};

template <>
struct EnumTraits<RewardType> {
  static constexpr std::string_view typeName = "RewardType";
  static constexpr std::array<EnumEntry<RewardType>, 2> entries{{
      {RewardType::Coin, "Coin"},
      {RewardType::Item, "Item"},
  }};
};
