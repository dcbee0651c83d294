// The upgrade record of the people capacity: how many people the firefighter can lead.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/SaveKeys.h"
#include "game/economy/BaseDataInfo.h"

class PeopleDataInfo final : public BaseDataInfo {
 public:
  static constexpr const char* PEOPLE_DATA = SaveKeys::PEOPLE_DATA;

  // Loads the level from the store; nothing is written.
  explicit PeopleDataInfo(int32_t _stationID);

  void InitData() override;
  // "lv." and the level counted from 1.
  std::string GetAttributeDes() const override;
};
