// The animation a window plays when it opens or closes.
#pragma once

#include <cstdint>

enum class OpenAnimType : int32_t {
  None = 0,
  Position = 1,
  Scale = 2,
  Alpha = 3,
  ScaleAndAlpha = 4,
  Custom = 5,
};
