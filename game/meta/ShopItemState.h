// The state of a shop item: the one in use, unlocked, or locked.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class ShopItemState : int32_t {
  InUse = 0,
  CanUse = 1,
  Lock = 2,
};

template <>
struct EnumTraits<ShopItemState> {
  static constexpr std::string_view typeName = "ShopItemState";
  static constexpr std::array<EnumEntry<ShopItemState>, 3> entries{{
      {ShopItemState::InUse, "InUse"},
      {ShopItemState::CanUse, "CanUse"},
      {ShopItemState::Lock, "Lock"},
  }};
};
