// What an unlock request from the item detail panel came to.
#pragma once

#include <cstdint>

enum class UnLockItemResult : int32_t {
  Unlocked = 0,  // the item was not locked; nothing done
  Fail = 1,      // locked and its condition is not met
  Success = 2,   // locked, condition met, unlock requested
};
