// The five upgrade records: prices, texts, progress and attributes by level, their constants and keys.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/data/LocalSave.h"
#include "game/economy/ContainerDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorInfo.h"
#include "game/economy/EquipDataInfo.h"
#include "game/economy/PeopleDataInfo.h"
#include "game/economy/WateringCarInfo.h"

namespace {

using Factory = std::function<std::unique_ptr<BaseDataInfo>()>;

// Gives a function that builds a record for map 0 instead of a finished record. A record reads its
// level when it is built, so a table row must not build it before the test has prepared the store.
template <class T>
Factory Make() {
  return [] { return std::make_unique<T>(0); };
}

class UpgradeRecord : public ::testing::Test {
 protected:
  // Init follows the reset so that the gold held in memory is read again from the emptied store.
  void SetUp() override {
    engine::Prefs::Reset();
    CurrencyMgr::Instance().Init();
  }
  static void SetGold(int32_t gold) { CurrencyMgr::Instance().SetGold(gold); }
};

// Serves twice: it marks the rows at maximum, and it is the gold given to them, so that a refusal
// cannot come from too little money.
constexpr int32_t kNever = std::numeric_limits<int32_t>::max();

struct WorkedRow {
  const char* kind;
  Factory make;
  int32_t maxLevel;  // elevator rows set it as the level manager does; others keep their own
  int32_t level;
  int32_t cost;
  const char* costDes;
  const char* attributeDes;
  float progress;
  float attribute;
  int32_t goldNeeded;  // CanUpgrade exactly from this gold on; kNever when at maximum
};

// The worked example of the upgrade design, row for row.
TEST_F(UpgradeRecord, WorkedExampleTable) {
  // The price is 100 * (level + 1), except that the first car is free; progress is level /
  // maximum, and the attribute is level + 1. People at level 1 of 5: price 200, progress 0.2,
  // attribute 2. At the maximum the number is still worked out, 1100 for equip, and only the text
  // turns to Max.
  const WorkedRow rows[] = {
      {"watering car", Make<WateringCarInfo>(), 10, 0, 0, "$0", "Waiting to unlock", 0.0f, 1.0f, 0},
      {"watering car", Make<WateringCarInfo>(), 10, 1, 200, "$200", "$20 per minute", 0.1f, 2.0f, 200},
      {"watering car", Make<WateringCarInfo>(), 10, 10, 1100, "Max", "$200 per minute", 1.0f, 11.0f, kNever},
      {"elevator", Make<ElevatorInfo>(), 2, 0, 100, "$100", "lv.1", 0.0f, 1.0f, 100},
      {"elevator", Make<ElevatorInfo>(), 2, 1, 200, "$200", "lv.2", 0.5f, 2.0f, 200},
      {"elevator", Make<ElevatorInfo>(), 2, 2, 300, "Max", "lv.3", 1.0f, 3.0f, kNever},
      {"elevator, first layout", Make<ElevatorInfo>(), 1, 0, 100, "$100", "lv.1", 0.0f, 1.0f, 100},
      {"elevator, first layout", Make<ElevatorInfo>(), 1, 1, 200, "Max", "lv.2", 1.0f, 2.0f, kNever},
      {"equip", Make<EquipDataInfo>(), 10, 0, 100, "$100", "lv.1", 0.0f, 1.0f, 100},
      {"equip", Make<EquipDataInfo>(), 10, 1, 200, "$200", "lv.2", 0.1f, 2.0f, 200},
      {"equip", Make<EquipDataInfo>(), 10, 10, 1100, "Max", "lv.11", 1.0f, 11.0f, kNever},
      {"container", Make<ContainerDataInfo>(), 10, 0, 100, "$100", "lv.1", 0.0f, 1.0f, 100},
      {"container", Make<ContainerDataInfo>(), 10, 1, 200, "$200", "lv.2", 0.1f, 2.0f, 200},
      {"container", Make<ContainerDataInfo>(), 10, 10, 1100, "Max", "lv.11", 1.0f, 11.0f, kNever},
      {"people", Make<PeopleDataInfo>(), 5, 0, 100, "$100", "lv.1", 0.0f, 1.0f, 100},
      {"people", Make<PeopleDataInfo>(), 5, 1, 200, "$200", "lv.2", 0.2f, 2.0f, 200},
      {"people", Make<PeopleDataInfo>(), 5, 5, 600, "Max", "lv.6", 1.0f, 6.0f, kNever},
  };
  for (const WorkedRow& row : rows) {
    SCOPED_TRACE(std::string(row.kind) + " at level " + std::to_string(row.level));
    auto record = row.make();
    // The cast gives null for the other kinds, so their own maximum is what the next check sees.
    // The elevator gets its maximum from outside because it depends on the layout, and it must be
    // set before progress and price text are read.
    if (auto* elevator = dynamic_cast<ElevatorInfo*>(record.get())) elevator->SetMaxLevel(row.maxLevel);
    EXPECT_EQ(record->maxLevel, row.maxLevel);
    record->SetDataLevel(row.level);

    EXPECT_EQ(record->GetCost(), row.cost);
    EXPECT_EQ(record->GetCostDes(), row.costDes);
    EXPECT_EQ(record->GetAttributeDes(), row.attributeDes);
    EXPECT_FLOAT_EQ(record->GetProgress(), row.progress);
    EXPECT_FLOAT_EQ(record->GetAttribute(), row.attribute);
    // Being at maximum is judged against the record's current limit: the elevator at level 1 is
    // finished with a maximum of 1 but not with 2.
    EXPECT_EQ(record->IsMax(), row.goldNeeded == kNever);
    if (row.goldNeeded == kNever) {
      SetGold(kNever);
      EXPECT_FALSE(record->CanUpgrade()) << "at maximum even unlimited gold buys nothing";
    } else {
      SetGold(row.goldNeeded);
      EXPECT_TRUE(record->CanUpgrade()) << "exactly the price";
      // Together with the step above this pins the price as the exact threshold. For the free car
      // it assigns -1, so that row relies on SetGold keeping a negative amount as it is.
      SetGold(row.goldNeeded - 1);
      EXPECT_FALSE(record->CanUpgrade()) << "one gold short";
    }
  }
}

TEST_F(UpgradeRecord, IncomeTextOfEveryWateringCarLevel) {
  // Starts at level 1, hence the index of level - 1 below. The numbers fit 10 gold every 33 - 3 *
  // level seconds with the fraction dropped: level 8 pays every 9 s, which is 66.67 a minute and
  // reads $66.
  const char* texts[] = {"$20 per minute", "$22 per minute", "$25 per minute", "$28 per minute",
                         "$33 per minute", "$40 per minute", "$50 per minute", "$66 per minute",
                         "$100 per minute", "$200 per minute"};
  WateringCarInfo car(0);
  for (int level = 1; level <= 10; ++level) {
    car.SetDataLevel(level);
    EXPECT_EQ(car.GetAttributeDes(), texts[level - 1]) << "level " << level;
  }
}

// What stays fixed for a kind whatever its level. These are written out again here, so a changed
// save key or text fails the test instead of slipping through; a changed key would leave players'
// saved levels unread.
struct KindConstants {
  Factory make;
  DataType type;
  const char* strDes;
  const char* des;
  const char* desLogName;
  const char* key;
  int32_t maxLevel;
};

TEST_F(UpgradeRecord, EachKindCarriesItsConstantsAndLoadsItsLevelFromItsKey) {
  const KindConstants kinds[] = {
      {Make<WateringCarInfo>(), DataType::WateringCar, "WateringCar", "Automatic increment of gold", "wateringCar",
       "WateringCarData0", 10},
      {Make<ElevatorInfo>(), DataType::Elevator, "Elevator", "Add accessible floors", "elevator", "ElevatorData0", 2},
      {Make<EquipDataInfo>(), DataType::Equip, "Equip", "Increase fire extinguishing rate", "equip", "EquipData0", 10},
      {Make<ContainerDataInfo>(), DataType::Container, "Container", "Increase water storage", "container",
       "ContainerData0", 10},
      {Make<PeopleDataInfo>(), DataType::People, "People", "Increase number of people", "people", "PeopleData0", 5},
  };
  for (const KindConstants& kind : kinds) {
    SCOPED_TRACE(kind.key);
    // Written before the record is made, because the constructor is where the level is loaded.
    LocalSave::SetInt(kind.key, 2);  // within every kind's range
    auto record = kind.make();
    EXPECT_EQ(record->DataType(), kind.type);
    EXPECT_EQ(record->StrDes(), kind.strDes);
    EXPECT_EQ(record->GetDes(), kind.des);
    EXPECT_EQ(record->desLogName, kind.desLogName);
    EXPECT_EQ(record->eventLogName, "bottom");
    EXPECT_EQ(record->SaveKey(), kind.key);
    EXPECT_EQ(record->MapId(), 0);
    EXPECT_EQ(record->maxLevel, kind.maxLevel);
    EXPECT_EQ(record->defaultCost, 100);
    EXPECT_FLOAT_EQ(record->costMul, 1.0f);
    EXPECT_FLOAT_EQ(record->GetDefaultValue(), 1.0f);
    EXPECT_FLOAT_EQ(record->GetDefaultAttribute(), 1.0f);
    // The value is 1 at level 0 and grows by 1 a level, so the highest is 1 + maximum: 11 for the
    // car and 3 for the elevator.
    EXPECT_FLOAT_EQ(record->GetMaxValue(), 1.0f + static_cast<float>(kind.maxLevel));
    EXPECT_EQ(record->DataLevel(), 2) << "the level is read from prefix + map id";

    // Past the elevator's maximum of 2, and still stored as 4: the setter writes the level it is
    // given and does not cut it to the kind's range.
    record->SetDataLevel(4);
    EXPECT_EQ(LocalSave::GetInt(kind.key, -1), 4);
    // The bare prefix is never used: a key without the map id would be lost on the next start.
    std::string prefix = kind.key;
    // Drops the final 0, the map id, so that EquipData0 becomes EquipData.
    prefix.pop_back();
    EXPECT_FALSE(LocalSave::HasKey(prefix));
  }
}

// Reading a missing level gives 0 without storing it, so a key in the save means that a level was
// really set.
TEST_F(UpgradeRecord, CreatingARecordWritesNothing) {
  EquipDataInfo equip(0);
  WateringCarInfo car(0);
  EXPECT_EQ(equip.DataLevel(), 0);
  EXPECT_FALSE(LocalSave::HasKey("EquipData0"));
  EXPECT_FALSE(LocalSave::HasKey("WateringCarData0"));
}

TEST_F(UpgradeRecord, ALevelPastTheMaximumStillReadsAsMaximal) {
  PeopleDataInfo people(0);
  // Two above the maximum of 5, as a save may hold. The maximum must be tested as reached or
  // passed, not as equal, or the record would offer an eighth level.
  people.SetDataLevel(7);
  SetGold(kNever);
  EXPECT_EQ(people.GetCostDes(), "Max");
  EXPECT_FALSE(people.CanUpgrade());
  // Progress is not held at 1: 7 / 5 gives 1.4, so whoever draws it must expect more than a full
  // bar. The price goes on growing in the same way, 100 * 8 = 800.
  EXPECT_GT(people.GetProgress(), 1.0f);
  EXPECT_EQ(people.GetCost(), 800);
}

}  // namespace
