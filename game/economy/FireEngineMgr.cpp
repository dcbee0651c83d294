// The fire-engine station: owns the equipment, container and people-capacity upgrade records.
#include "game/economy/FireEngineMgr.h"

#include "game/data/LocalSave.h"

void FireEngineMgr::InitData() {
  m_level = LocalSave::GetInt(KEY, 1);
  // Created once and kept for the process: every copy handed out shares them. Later calls reload
  // their levels.
  if (fireEngineData.equipDataInfo) {
    fireEngineData.equipDataInfo->InitData();
    fireEngineData.containerDataInfo->InitData();
    fireEngineData.peopleDataInfo->InitData();
    return;
  }
  fireEngineData.equipDataInfo = std::make_shared<EquipDataInfo>(0);
  fireEngineData.containerDataInfo = std::make_shared<ContainerDataInfo>(0);
  fireEngineData.peopleDataInfo = std::make_shared<PeopleDataInfo>(0);
}

void FireEngineMgr::SetLevel(int32_t value) {
  m_level = value;
  LocalSave::SetInt(KEY, value);
}
