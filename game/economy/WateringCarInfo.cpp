// The upgrade record of the watering car: its idle income.
#include "game/economy/WateringCarInfo.h"

// The class is final, so InitData called here is this kind's own.
WateringCarInfo::WateringCarInfo(int32_t _stationID) : BaseDataInfo(_stationID) { InitData(); }

void WateringCarInfo::InitData() {
  InitKind(::DataType::WateringCar);
}

std::string WateringCarInfo::GetAttributeDes() const {
  if (m_dataLevel <= 0) return "Waiting to unlock";
  return "$" + std::to_string(IncomePerMinute(m_dataLevel)) + " per minute";
}

int32_t WateringCarInfo::IncomePerMinute(int32_t level) {
  if (level <= 0) return 0;
  // Single precision, as the level manager times the income.
  const float period = static_cast<float>(33 - 3 * level);
  const float perMinute = (60.0f / period) * 10.0f;
  return Truncate(perMinute);
}

int32_t WateringCarInfo::GetCost() const { return m_dataLevel == 0 ? 0 : CurveCost(); }
