// The upgrade kinds, each described once, and where each kind's record lives.
#include "game/economy/UpgradeKind.h"

#include "game/data/SaveKeys.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"

// clang-format off
const std::array<UpgradeKind, kUpgradeKindCount> kUpgradeKinds{{
  // type                  name           max  des                                  log name       save key                      station                 title           report
  {::DataType::WateringCar, "WateringCar", 10, "Automatic increment of gold",      "wateringCar", SaveKeys::WATERING_CAR_DATA, AreaType::WateringCar, "WATERING CAR", "car"},
  {::DataType::Elevator,    "Elevator",     2, "Add accessible floors",            "elevator",    SaveKeys::ELEVATOR_DATA,     AreaType::Elevator,    "ELEVATOR",     "elevator"},
  {::DataType::Equip,       "Equip",       10, "Increase fire extinguishing rate", "equip",       SaveKeys::EQUIP_DATA,        AreaType::FireEngine,  nullptr,        "equip"},
  {::DataType::Container,   "Container",   10, "Increase water storage",           "container",   SaveKeys::CONTAINER_DATA,    AreaType::FireEngine,  nullptr,        "container"},
  {::DataType::People,      "People",       5, "Increase number of people",        "people",      SaveKeys::PEOPLE_DATA,       AreaType::FireEngine,  nullptr,        "people"},
}};
// clang-format on

namespace {

constexpr bool InDataTypeOrder() {
  for (std::size_t i = 0; i < kUpgradeKindCount; ++i) {
    if (static_cast<std::size_t>(EnumTraits<::DataType>::entries[i].value) != i) return false;
  }
  return true;
}
static_assert(InDataTypeOrder(), "the upgrade table is indexed by DataType: its values must count from 0");

}  // namespace

const UpgradeKind* UpgradeKindOf(::DataType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kUpgradeKinds.size() ? &kUpgradeKinds[index] : nullptr;
}

BaseDataInfo* UpgradeRecordOf(::DataType type) {
  switch (type) {
    case ::DataType::WateringCar: return WateringCarMgr::Instance().GetCurData();
    case ::DataType::Elevator: return ElevatorMgr::Instance().GetCurData();
    case ::DataType::Equip: return FireEngineMgr::Instance().GetCurData().equipDataInfo.get();
    case ::DataType::Container: return FireEngineMgr::Instance().GetCurData().containerDataInfo.get();
    case ::DataType::People: return FireEngineMgr::Instance().GetCurData().peopleDataInfo.get();
  }
  return nullptr;
}

int32_t UpgradeLevelOf(::DataType type) {
  const BaseDataInfo* record = UpgradeRecordOf(type);
  return record ? record->DataLevel() : 0;
}

std::vector<BaseDataInfo*> UpgradeRecordsAt(AreaType station) {
  std::vector<BaseDataInfo*> records;
  for (const UpgradeKind& kind : kUpgradeKinds) {
    if (kind.station == station) records.push_back(UpgradeRecordOf(kind.type));
  }
  return records;
}
