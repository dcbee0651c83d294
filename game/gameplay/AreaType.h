// The station a zone of the ground area stands in front of.
#pragma once

#include <cstdint>

enum class AreaType : int32_t {
  FireEngine = 0,
  Ambulance = 1,
  Elevator = 2,
  WateringCar = 3,
};
