// The five kinds of upgrade; sent with every upgrade change.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

// Numbers the upgrade kinds and pairs each with its name as text, so a kind added here also needs
// a row in entries and a larger array size.
enum class DataType : int32_t {
  WateringCar = 0,
  Elevator = 1,
  Equip = 2,
  Container = 3,
  People = 4,
};

template <>
struct EnumTraits<DataType> {
  static constexpr std::string_view typeName = "DataType";
  static constexpr std::array<EnumEntry<DataType>, 5> entries{{
      {DataType::WateringCar, "WateringCar"},
      {DataType::Elevator, "Elevator"},
      {DataType::Equip, "Equip"},
      {DataType::Container, "Container"},
      {DataType::People, "People"},
  }};
};
