// The table of upgrade kinds: each row finds its own record at its own station, and the player's
// derived values, the list and the bot's ledger index by it.
#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "engine/store/Prefs.h"
#include "game/data/LocalSave.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

// Runs the upgrade table against the real managers, since its lookups return the very records
// those managers hold.
class UpgradeKindTable : public ::testing::Test {
 protected:
  // The store is emptied before the managers load from it. They keep their records from one test
  // to the next, so this reload is what takes the levels back to 0.
  void SetUp() override {
    engine::Prefs::Reset();
    CurrencyMgr::Instance().Init();
    ElevatorMgr::Instance().InitData();
    FireEngineMgr::Instance().InitData();
    WateringCarMgr::Instance().Init();
  }
};

// Ties each row to its record from both sides: the row's constants must equal the record's own,
// and a level set on the record must come back through the lookup by type and from the save.
TEST_F(UpgradeKindTable, EachRowFindsTheRecordOfItsKindWithTheRowsConstantsAndLevel) {
  int32_t level = 1;
  for (const UpgradeKind& kind : kUpgradeKinds) {
    SCOPED_TRACE(kind.name);
    // The address is compared, not the contents, so a row moved out of the order of DataType fails
    // here even if its fields are right.
    EXPECT_EQ(UpgradeKindOf(kind.type), &kind) << "the table is indexed by DataType";
    BaseDataInfo* record = UpgradeRecordOf(kind.type);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DataType(), kind.type);
    EXPECT_EQ(record->StrDes(), kind.name);
    EXPECT_EQ(record->maxLevel, kind.maxLevel);
    // The row holds the bare prefix; the record adds its map id, 0 here.
    EXPECT_EQ(record->SaveKey(), std::string(kind.saveKey) + "0");
    // A distinct level per kind, so a row that reads another kind's record shows.
    record->SetDataLevel(level);
    EXPECT_EQ(UpgradeLevelOf(kind.type), level);
    EXPECT_EQ(LocalSave::GetInt(record->SaveKey(), -1), level);
    // Alternates between 1 and 2, so neighbouring rows hold different levels and none goes past
    // the elevator's maximum of 2.
    level = level % 2 + 1;
  }
}

// The vectors are compared element by element, so the order counts as well as the records: equip,
// container, then people for the fire engine. A station with no upgrades gives an empty list.
TEST_F(UpgradeKindTable, StationsOfferTheirRecordsInTableOrder) {
  const FireEngineData fire = FireEngineMgr::Instance().GetCurData();
  const std::vector<BaseDataInfo*> fireEngine{fire.equipDataInfo.get(), fire.containerDataInfo.get(),
                                              fire.peopleDataInfo.get()};
  EXPECT_EQ(UpgradeRecordsAt(AreaType::FireEngine), fireEngine);
  EXPECT_EQ(UpgradeRecordsAt(AreaType::Elevator), std::vector<BaseDataInfo*>{ElevatorMgr::Instance().GetCurData()});
  EXPECT_EQ(UpgradeRecordsAt(AreaType::WateringCar),
            std::vector<BaseDataInfo*>{WateringCarMgr::Instance().GetCurData()});
  EXPECT_TRUE(UpgradeRecordsAt(AreaType::Ambulance).empty());
}

TEST_F(UpgradeKindTable, AValueWithoutARowHasNoKindNoRecordAndLevelZero) {
  // The count is one past the last row and -1 is just before the first, so both ends of the range
  // check are tried.
  const auto unknown = static_cast<DataType>(kUpgradeKindCount);
  EXPECT_EQ(UpgradeKindOf(unknown), nullptr);
  EXPECT_EQ(UpgradeRecordOf(unknown), nullptr);
  EXPECT_EQ(UpgradeLevelOf(unknown), 0);
  EXPECT_EQ(UpgradeKindOf(static_cast<DataType>(-1)), nullptr);
}

TEST_F(UpgradeKindTable, TheGainLineSaysWhatTheNextLevelGivesBeforeAndAfter) {
  struct Case {
    DataType type;
    // The maximum is passed in and not taken from the table: the elevator at level 1 offers a
    // third floor when the maximum is 2, but reads as finished when it is 1.
    int32_t level, maxLevel;
    const char* line;
  };
  // The values follow from the level: tank 10 + level, rate 0.3 + 0.1 * level, carry 3 + level,
  // floors 1 + level. A tank at level 2 thus goes from 12 to 13. The car has no level 0 income to
  // show, so its first offer has a wording of its own.
  const Case cases[] = {
      {DataType::Container, 2, 10, "Tank 12 → 13"},
      {DataType::Equip, 1, 10, "Rate 0.4 → 0.5/s"},
      {DataType::People, 1, 5, "Carry 4 → 5"},
      {DataType::Elevator, 1, 2, "Floors 2 → 3"},
      {DataType::WateringCar, 1, 10, "$20 → $22/min"},
      // The first car is offered for what it earns.
      {DataType::WateringCar, 0, 10, "Free! It earns $20/min"},
      {DataType::Equip, 0, 10, "Rate 0.3 → 0.4/s"},
      // At the highest level, the value and that it is the highest.
      {DataType::Container, 10, 10, "Tank 20 (max)"},
      {DataType::Elevator, 1, 1, "Floors 2 (max)"},
      {DataType::WateringCar, 10, 10, "$200/min (max)"},
      {DataType::People, 5, 5, "Carry 8 (max)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << UpgradeKindOf(c.type)->name << " at " << c.level);
    EXPECT_EQ(UpgradeGainText(c.type, c.level, c.maxLevel), c.line);
  }
  EXPECT_EQ(UpgradeGainText(static_cast<DataType>(kUpgradeKindCount), 0, 1), "");
}

// The table computes the values shown to the player, while PlayerMgr derives the ones used in
// play. Going through each level from 0 to the maximum keeps the two from drifting apart.
TEST_F(UpgradeKindTable, TheGainsValuesAreTheOnesPlayDerivesAtEachLevel) {
  PlayerMgr& player = PlayerMgr::Instance();
  for (const UpgradeKind& kind : kUpgradeKinds) {
    BaseDataInfo* record = UpgradeRecordOf(kind.type);
    for (int32_t level = 0; level <= kind.maxLevel; ++level) {
      SCOPED_TRACE(testing::Message() << kind.name << " at " << level);
      record->SetDataLevel(level);
      // The player's fields are derived copies, so they must be worked out again after the
      // record's level changes and before they are compared.
      player.ApplyUpgrade(kind.type);
      const float value = kind.gain.valueAt(level);
      switch (kind.type) {
        case DataType::Elevator: EXPECT_EQ(float(player.maxFloor), value); break;
        // Rate and tank are floats on the player's side and are compared with a small tolerance;
        // floors and people are whole numbers and must match exactly.
        case DataType::Equip: EXPECT_FLOAT_EQ(player.reduceWaterSpeed, value); break;
        case DataType::Container: EXPECT_FLOAT_EQ(player.maxWater, value); break;
        case DataType::People: EXPECT_EQ(float(player.maxHumanNumber), value); break;
        // The car has no field on the player, so its text stands in. Level 0 is left out because
        // the text there is about unlocking. The value must be whole, 22 at level 2 and not 22.2,
        // or the formatted line would differ.
        case DataType::WateringCar:
          // The record's own income text, which the level manager's timer pays.
          if (level > 0) EXPECT_EQ(record->GetAttributeDes(), fmt::format("${} per minute", value));
          break;
      }
    }
  }
}

}  // namespace
