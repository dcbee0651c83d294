// How a shop item unlocks: freely, by having a gold amount, or by completing a task.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class UnLockType : int32_t {
  None = 0,
  Gold = 1,
  Task = 2,
};

template <>
struct EnumTraits<UnLockType> {
  static constexpr std::string_view typeName = "UnLockType";
  static constexpr std::array<EnumEntry<UnLockType>, 3> entries{{
      {UnLockType::None, "None"},
      {UnLockType::Gold, "Gold"},
      {UnLockType::Task, "Task"},
  }};
};
