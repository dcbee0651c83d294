// Whether a pooled mask is free or lent to an open window.
#pragma once

#include <cstdint>

enum class UIMaskState : int32_t {
  None = 0,
  Use = 1,
};
