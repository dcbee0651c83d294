// The kinds of pick-up a level offers; the name is the pick-up's title and its icon sprite.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class RewardItemType : int32_t {
  Diamond = 0,
  Trophy = 1,
};

template <>
struct EnumTraits<RewardItemType> {
  static constexpr std::string_view typeName = "RewardItemType";
  static constexpr std::array<EnumEntry<RewardItemType>, 2> entries{{
      {RewardItemType::Diamond, "Diamond"},
      {RewardItemType::Trophy, "Trophy"},
  }};
};
