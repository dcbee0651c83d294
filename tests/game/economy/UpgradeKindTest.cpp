// The table of upgrade kinds: each row finds its own record at its own station, and the player's
// derived values, the list and the bot's ledger index by it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/store/Prefs.h"
#include "game/data/LocalSave.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/economy/WateringCarMgr.h"

namespace {

class UpgradeKindTable : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    CurrencyMgr::Instance().Init();
    ElevatorMgr::Instance().InitData();
    FireEngineMgr::Instance().InitData();
    WateringCarMgr::Instance().Init();
  }
};

TEST_F(UpgradeKindTable, EachRowFindsTheRecordOfItsKindWithTheRowsConstantsAndLevel) {
  int32_t level = 1;
  for (const UpgradeKind& kind : kUpgradeKinds) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(UpgradeKindOf(kind.type), &kind) << "the table is indexed by DataType";
    BaseDataInfo* record = UpgradeRecordOf(kind.type);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DataType(), kind.type);
    EXPECT_EQ(record->StrDes(), kind.name);
    EXPECT_EQ(record->maxLevel, kind.maxLevel);
    EXPECT_EQ(record->SaveKey(), std::string(kind.saveKey) + "0");
    // A distinct level per kind, so a row that reads another kind's record shows.
    record->SetDataLevel(level);
    EXPECT_EQ(UpgradeLevelOf(kind.type), level);
    EXPECT_EQ(LocalSave::GetInt(record->SaveKey(), -1), level);
    level = level % 2 + 1;
  }
}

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
  const auto unknown = static_cast<DataType>(kUpgradeKindCount);
  EXPECT_EQ(UpgradeKindOf(unknown), nullptr);
  EXPECT_EQ(UpgradeRecordOf(unknown), nullptr);
  EXPECT_EQ(UpgradeLevelOf(unknown), 0);
  EXPECT_EQ(UpgradeKindOf(static_cast<DataType>(-1)), nullptr);
}

}  // namespace
