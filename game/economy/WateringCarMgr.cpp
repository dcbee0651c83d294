// The watering-car station: owns the watering-car upgrade record.
#include "game/economy/WateringCarMgr.h"

#include "game/data/LocalSave.h"

void WateringCarMgr::InitData() {
  m_level = LocalSave::GetInt(KEY, 1);
  wateringCarInfo = std::make_unique<WateringCarInfo>(0);
}

void WateringCarMgr::SetLevel(int32_t value) {
  m_level = value;
  LocalSave::SetInt(KEY, value);
}
