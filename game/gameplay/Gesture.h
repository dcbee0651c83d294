// The gestures a player learns one by one: the first drag, then the swipes of the building and the platform.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class Gesture : int32_t {
  None = 0,
  Walk = 1,     // a drag on the ground walks
  GoIn = 2,     // a swipe up at the building front goes in, or onto the elevator
  Ride = 3,     // a swipe up or down on the platform rides it
  StepOff = 4,  // a sideways swipe steps off the platform into the floor
  Leave = 5,    // a swipe down leaves the floor: out of the building, or onto the platform
};

template <>
struct EnumTraits<Gesture> {
  static constexpr std::string_view typeName = "Gesture";
  static constexpr std::array<EnumEntry<Gesture>, 6> entries{{
      {Gesture::None, "None"},
      {Gesture::Walk, "Walk"},
      {Gesture::GoIn, "GoIn"},
      {Gesture::Ride, "Ride"},
      {Gesture::StepOff, "StepOff"},
      {Gesture::Leave, "Leave"},
  }};
};
