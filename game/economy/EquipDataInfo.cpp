// The upgrade record of the equipment: how fast the firefighter puts fires out.
#include "game/economy/EquipDataInfo.h"

// The class is final, so InitData called here is this kind's own.
EquipDataInfo::EquipDataInfo(int32_t _stationID) : BaseDataInfo(_stationID) { InitData(); }

void EquipDataInfo::InitData() {
  InitKind(::DataType::Equip);
}

std::string EquipDataInfo::GetAttributeDes() const { return LevelText(); }
