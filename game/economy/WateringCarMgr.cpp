// The watering-car station: owns the watering-car upgrade record.
#include "game/economy/WateringCarMgr.h"

#include "game/data/LocalSave.h"

void WateringCarMgr::InitData() {
  m_level = LocalSave::GetInt(KEY, 1);
  // Created once and kept for the process: views hold it by pointer. Later calls reload its level.
  if (wateringCarInfo) {
    wateringCarInfo->InitData();
  } else {
    wateringCarInfo = std::make_unique<WateringCarInfo>(0);
  }
}

void WateringCarMgr::SetLevel(int32_t value) {
  m_level = value;
  LocalSave::SetInt(KEY, value);
}
