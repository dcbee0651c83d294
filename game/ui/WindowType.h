// Which canvas a window lives under.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

// Lists the canvas choices and pairs each with the text a template writes, "Modal" for 1.
enum class WindowType : int32_t {
  Normal = 0,
  Modal = 1,
  Tips = 2,
  System = 3,
};

template <>
struct EnumTraits<WindowType> {
  static constexpr std::string_view typeName = "WindowType";
  // The size is fixed, so a fifth type needs both an entry and a 5.
  static constexpr std::array<EnumEntry<WindowType>, 4> entries{{
      {WindowType::Normal, "Normal"},
      {WindowType::Modal, "Modal"},
      {WindowType::Tips, "Tips"},
      {WindowType::System, "System"},
  }};
};
