// The animation a window plays when it opens or closes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

// Numbers the ways a window can animate, and the table below gives each value its name.
enum class OpenAnimType : int32_t {
  None = 0,
  Position = 1,
  Scale = 2,
  Alpha = 3,
  ScaleAndAlpha = 4,
  Custom = 5,
};

template <>
struct EnumTraits<OpenAnimType> {
  static constexpr std::string_view typeName = "OpenAnimType";
  // A new animation kind needs a row and a larger count here: surplus rows fail to compile,
  // missing ones leave zeroed entries.
  static constexpr std::array<EnumEntry<OpenAnimType>, 6> entries{{
      {OpenAnimType::None, "None"},
      {OpenAnimType::Position, "Position"},
      {OpenAnimType::Scale, "Scale"},
      {OpenAnimType::Alpha, "Alpha"},
      {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"},
      {OpenAnimType::Custom, "Custom"},
  }};
};
