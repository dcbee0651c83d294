// The upgrade record of the equipment: how fast the firefighter puts fires out.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/SaveKeys.h"
#include "game/economy/BaseDataInfo.h"

class EquipDataInfo final : public BaseDataInfo {
 public:
  static constexpr const char* EQUIP_DATA = SaveKeys::EQUIP_DATA;

  // Loads the level from the store; nothing is written.
  explicit EquipDataInfo(int32_t _stationID);

  void InitData() override;
  // "lv." and the level counted from 1.
  std::string GetAttributeDes() const override;
};
