// The upgrade record of the watering car: its idle income.
#include "game/economy/WateringCarInfo.h"

// The class is final, so InitData called here is this kind's own.
WateringCarInfo::WateringCarInfo(int32_t _stationID) : BaseDataInfo(_stationID) { InitData(); }

void WateringCarInfo::InitData() {
  InitKind(::DataType::WateringCar);
}

std::string WateringCarInfo::GetAttributeDes() const {
  if (m_dataLevel <= 0) return "Waiting to unlock";
  // The car pays 10 gold every 33 - 3 x level seconds; single precision, as the level manager uses.
  const float period = static_cast<float>(33 - 3 * m_dataLevel);
  const float perMinute = (60.0f / period) * 10.0f;
  return "$" + std::to_string(Truncate(perMinute)) + " per minute";
}

int32_t WateringCarInfo::GetCost() const { return m_dataLevel == 0 ? 0 : CurveCost(); }
