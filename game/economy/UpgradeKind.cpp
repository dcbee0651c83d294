// The upgrade kinds, each described once, and where each kind's record lives.
#include "game/economy/UpgradeKind.h"

#include <fmt/format.h>

#include "game/data/SaveKeys.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarInfo.h"
#include "game/economy/WateringCarMgr.h"

namespace {

// What each level is worth in play, as the firefighter, the elevator and the level manager derive it.
float CarIncome(int32_t level) { return float(WateringCarInfo::IncomePerMinute(level)); }
// Level 0 already gives one floor, so the highest level, 2, gives three.
float Floors(int32_t level) { return float(level + 1); }
// Level 3 gives 0.6; the steps are tenths, which is why this kind's row asks for one decimal.
float Rate(int32_t level) { return 0.3f + 0.1f * float(level); }
float Tank(int32_t level) { return float(10 + level); }
float Carry(int32_t level) { return float(3 + level); }

}  // namespace

// clang-format off
const std::array<UpgradeKind, kUpgradeKindCount> kUpgradeKinds{{
  // type                  name           max  des                                  log name       save key                      station                 title           report
  //   gain: value at a level, decimals, next level, at the highest, the first level's offer
  {::DataType::WateringCar, "WateringCar", 10, "Automatic increment of gold",      "wateringCar", SaveKeys::WATERING_CAR_DATA, AreaType::WateringCar, "WATERING CAR", "car",
    {CarIncome, 0, "${} → ${}/min", "${}/min (max)", "Free! It earns ${1}/min"}},
  {::DataType::Elevator,    "Elevator",     2, "Add accessible floors",            "elevator",    SaveKeys::ELEVATOR_DATA,     AreaType::Elevator,    "ELEVATOR",     "elevator",
    {Floors, 0, "Floors {} → {}", "Floors {} (max)", nullptr}},
  {::DataType::Equip,       "Equip",       10, "Increase fire extinguishing rate", "equip",       SaveKeys::EQUIP_DATA,        AreaType::FireEngine,  nullptr,        "equip",
    {Rate, 1, "Rate {} → {}/s", "Rate {}/s (max)", nullptr}},
  {::DataType::Container,   "Container",   10, "Increase water storage",           "container",   SaveKeys::CONTAINER_DATA,    AreaType::FireEngine,  nullptr,        "container",
    {Tank, 0, "Tank {} → {}", "Tank {} (max)", nullptr}},
  {::DataType::People,      "People",       5, "Increase number of people",        "people",      SaveKeys::PEOPLE_DATA,       AreaType::FireEngine,  nullptr,        "people",
    {Carry, 0, "Carry {} → {}", "Carry {} (max)", nullptr}},
}};
// clang-format on

namespace {

// Evaluated at compile time: entry i of the enum's traits must have the value i. It looks at the
// enum's entries, not at the table's rows, so a new kind's row must be placed at its value's index
// by hand.
constexpr bool InDataTypeOrder() {
  for (std::size_t i = 0; i < kUpgradeKindCount; ++i) {
    if (static_cast<std::size_t>(EnumTraits<::DataType>::entries[i].value) != i) return false;
  }
  return true;
}
static_assert(InDataTypeOrder(), "the upgrade table is indexed by DataType: its values must count from 0");

}  // namespace

const UpgradeKind* UpgradeKindOf(::DataType type) {
  // A negative value turns into a very large index here, so the single bound check below rejects
  // it as well.
  const auto index = static_cast<std::size_t>(type);
  return index < kUpgradeKinds.size() ? &kUpgradeKinds[index] : nullptr;
}

// Asks the owning manager on every call instead of keeping a pointer. Three kinds share the fire
// engine's data, so a new kind needs a case here as well as a row in the table.
BaseDataInfo* UpgradeRecordOf(::DataType type) {
  switch (type) {
    case ::DataType::WateringCar: return WateringCarMgr::Instance().GetCurData();
    case ::DataType::Elevator: return ElevatorMgr::Instance().GetCurData();
    case ::DataType::Equip: return FireEngineMgr::Instance().GetCurData().equipDataInfo.get();
    case ::DataType::Container: return FireEngineMgr::Instance().GetCurData().containerDataInfo.get();
    case ::DataType::People: return FireEngineMgr::Instance().GetCurData().peopleDataInfo.get();
  }
  // Reached by a value that matches no case, such as one cast from a number outside the enum.
  return nullptr;
}

int32_t UpgradeLevelOf(::DataType type) {
  const BaseDataInfo* record = UpgradeRecordOf(type);
  return record ? record->DataLevel() : 0;
}

std::vector<BaseDataInfo*> UpgradeRecordsAt(AreaType station) {
  std::vector<BaseDataInfo*> records;
  for (const UpgradeKind& kind : kUpgradeKinds) {
    // A null record is pushed too, so the positions still match the station's kinds: FireEngine
    // gives Equip, Container, People. A station with no kind in the table, such as Ambulance,
    // gives an empty list.
    if (kind.station == station) records.push_back(UpgradeRecordOf(kind.type));
  }
  return records;
}

std::string UpgradeGainText(::DataType type, int32_t level, int32_t maxLevel) {
  const UpgradeKind* kind = UpgradeKindOf(type);
  if (kind == nullptr) return {};
  const UpgradeGain& gain = kind->gain;
  // The inner braces take the precision from `decimals`: Rate at level 3 with one decimal is
  // written "0.6".
  const auto value = [&gain](int32_t at) { return fmt::format("{:.{}f}", gain.valueAt(at), gain.decimals); };
  // Has to come before the next level's value is worked out: the watering car's period is 33 - 3 x
  // level, which is 3 at its highest level, 10, and would be a zero divisor at 11.
  if (level >= maxLevel) return fmt::format(fmt::runtime(gain.max), value(level));
  // Only a kind with a `first` line uses it at level 0; the elevator has none and shows "Floors 1
  // → 2" there.
  const char* line = level <= 0 && gain.first != nullptr ? gain.first : gain.next;
  // Both values are passed whichever line was chosen. The watering car's offer picks the second
  // with {1}: level 1 has a period of 30 seconds, so it reads "Free! It earns $20/min".
  return fmt::format(fmt::runtime(line), value(level), value(level + 1));
}
