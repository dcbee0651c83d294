// The station zones of the ground area, by the station they stand in front of.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

enum class AreaType : int32_t {
  FireEngine = 0,
  Ambulance = 1,
  Elevator = 2,
  WateringCar = 3,
};

template <>
struct EnumTraits<AreaType> {
  static constexpr std::string_view typeName = "AreaType";
  static constexpr std::array<EnumEntry<AreaType>, 4> entries{{
      {AreaType::FireEngine, "FireEngine"},
      {AreaType::Ambulance, "Ambulance"},
      {AreaType::Elevator, "Elevator"},
      {AreaType::WateringCar, "WateringCar"},
  }};
};
