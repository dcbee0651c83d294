// The kinds of pick-up a level hides; the name is the pick-up's title and its icon's sprite.
#pragma once

#include <cstdint>

enum class RewardItemType : int32_t {
  Diamond = 0,
  Trophy = 1,
};
