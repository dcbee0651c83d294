// The state of one day of the daily sign-in.
#pragma once

#include <cstdint>

enum class SignState : int32_t {
  CanSign = 0,   // can be claimed now
  Signed = 1,    // already claimed
  SignLock = 2,  // not claimable yet
};
