// Which canvas a window lives under.
#pragma once

#include <cstdint>

enum class WindowType : int32_t {
  Normal = 0,
  Modal = 1,
  Tips = 2,
  System = 3,
};
