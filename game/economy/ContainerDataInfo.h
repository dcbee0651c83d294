// The upgrade record of the container: how much water the tank holds.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/SaveKeys.h"
#include "game/economy/BaseDataInfo.h"

class ContainerDataInfo final : public BaseDataInfo {
 public:
  static constexpr const char* CONTAINER_DATA = SaveKeys::CONTAINER_DATA;

  // Loads the level from the store; nothing is written.
  explicit ContainerDataInfo(int32_t _stationID);

  void InitData() override;
  // "lv." and the level counted from 1.
  std::string GetAttributeDes() const override;
};
