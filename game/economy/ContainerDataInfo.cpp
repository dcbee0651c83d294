// The upgrade record of the container: how much water the tank holds.
#include "game/economy/ContainerDataInfo.h"

// The class is final, so InitData called here is this kind's own.
ContainerDataInfo::ContainerDataInfo(int32_t _stationID) : BaseDataInfo(_stationID) { InitData(); }

void ContainerDataInfo::InitData() {
  InitKind(::DataType::Container);
}

std::string ContainerDataInfo::GetAttributeDes() const { return LevelText(); }
