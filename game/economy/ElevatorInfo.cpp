// The upgrade record of the elevator: how many floors it reaches.
#include "game/economy/ElevatorInfo.h"

// The class is final, so InitData called here is this kind's own.
ElevatorInfo::ElevatorInfo(int32_t _stationID) : BaseDataInfo(_stationID) { InitData(); }

void ElevatorInfo::InitData() {
  InitKind(::DataType::Elevator);
}

std::string ElevatorInfo::GetAttributeDes() const { return LevelText(); }
