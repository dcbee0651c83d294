// The upgrade record of the watering car: its idle income.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/SaveKeys.h"
#include "game/economy/BaseDataInfo.h"

class WateringCarInfo final : public BaseDataInfo {
 public:
  static constexpr const char* WATER_DATA = SaveKeys::WATERING_CAR_DATA;

  // Loads the level from the store; nothing is written.
  explicit WateringCarInfo(int32_t _stationID);

  void InitData() override;
  // "Waiting to unlock" before the car is bought, then the income per minute ("$20 per minute").
  std::string GetAttributeDes() const override;
  // Unlocking the car is free; every later level follows the price curve.
  int32_t GetCost() const override;
  // Gold a minute the car pays at `level` (10 gold every 33 - 3 x level seconds), 0 before it is bought.
  static int32_t IncomePerMinute(int32_t level);
};
