// The upgrade record of the elevator: how many floors it reaches.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/SaveKeys.h"
#include "game/economy/BaseDataInfo.h"

class ElevatorInfo final : public BaseDataInfo {
 public:
  static constexpr const char* ELEVATOR_DATA = SaveKeys::ELEVATOR_DATA;

  // Loads the level from the store; nothing is written.
  explicit ElevatorInfo(int32_t _stationID);

  void InitData() override;
  // "lv." and the level counted from 1.
  std::string GetAttributeDes() const override;
  // The level manager sets 1 on the first level layout and 2 on the others; not persisted.
  void SetMaxLevel(int32_t max) { maxLevel = max; }
};
