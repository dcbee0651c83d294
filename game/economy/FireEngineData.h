// The three upgrade records of the fire engine, handed out by value; copies share the records.
#pragma once

#include <memory>

#include "game/economy/ContainerDataInfo.h"
#include "game/economy/EquipDataInfo.h"
#include "game/economy/PeopleDataInfo.h"

struct FireEngineData {
  std::shared_ptr<EquipDataInfo> equipDataInfo;
  std::shared_ptr<ContainerDataInfo> containerDataInfo;
  std::shared_ptr<PeopleDataInfo> peopleDataInfo;
};
