// The upgrade record of the people capacity: how many people the firefighter can lead.
#include "game/economy/PeopleDataInfo.h"

// The class is final, so InitData called here is this kind's own.
PeopleDataInfo::PeopleDataInfo(int32_t _stationID) : BaseDataInfo(_stationID) { InitData(); }

void PeopleDataInfo::InitData() {
  InitKind(::DataType::People);
}

std::string PeopleDataInfo::GetAttributeDes() const { return LevelText(); }
