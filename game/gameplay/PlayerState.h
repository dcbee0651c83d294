// Where the firefighter is: on the ground area, on the elevator platform, or inside the building.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class PlayerState : int32_t {
  Square = 0,    // walks freely on the ground area, moved by its rigid body
  Elevator = 1,  // stands on the elevator platform; vertical swipes ride it
  Building = 2,  // inside on the current floor, walks along the corridor
};

template <>
struct EnumTraits<PlayerState> {
  static constexpr std::string_view typeName = "PlayerState";
  static constexpr std::array<EnumEntry<PlayerState>, 3> entries{{
      {PlayerState::Square, "Square"},
      {PlayerState::Elevator, "Elevator"},
      {PlayerState::Building, "Building"},
  }};
};
