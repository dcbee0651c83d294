// Buying and resetting upgrade levels: gold first, then the level, and what each listener sees.
#include <gtest/gtest.h>

#include "game/economy/BusRecorder.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorInfo.h"
#include "game/economy/EquipDataInfo.h"
#include "game/economy/WateringCarInfo.h"

namespace {

using testing_support::BusRecorder;

// Follows a purchase through the gold, the record's level, the store and the bus. Unlock assigns
// the reduced gold, which sends GoldChange, then raises and stores the level, and DataChange
// follows. Records are built directly with index 0, without their managers, and read their level
// from the store, so the store is emptied before each test and the gold is loaded again from it.
class UpgradePurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    CurrencyMgr::Instance().Init();
  }
};

TEST_F(UpgradePurchase, GoldChangeSeesTheOldLevelAndDataChangeTheNewOne) {
  EquipDataInfo equip(0);
  equip.SetDataLevel(2);
  CurrencyMgr::Instance().SetGold(1000);
  // The probe reads the level while each message is being sent, which a check after Unlock could
  // not show. It refers to equip, so equip is declared first and outlives the recorder.
  BusRecorder bus({SendType::GoldChange, SendType::DataChange}, [&] { return equip.DataLevel(); });

  ASSERT_TRUE(equip.CanUpgrade());
  equip.Unlock();

  ASSERT_EQ(bus.types(), (std::vector<SendType>{SendType::GoldChange, SendType::DataChange}));
  const auto& gold = bus.received()[0];
  // The step from level 2 to 3 costs 300, so 1000 becomes 700.
  EXPECT_EQ(MsgArg<int32_t>(gold.args, 0), -300);
  EXPECT_EQ(MsgArg<int32_t>(gold.args, 1), 700);
  EXPECT_EQ(gold.probed, 2) << "gold listeners run before the level moves";
  const auto& data = bus.received()[1];
  ASSERT_EQ(data.args.size(), 1u);
  EXPECT_EQ(MsgArg<DataType>(data.args, 0), DataType::Equip);
  // By the time DataChange goes out the level is already 3, so its listeners can read the new
  // state from the record.
  EXPECT_EQ(data.probed, 3);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 700);
  EXPECT_EQ(LocalSave::GetInt("EquipData0", 0), 3);
}

// A price of 0 takes the same path as any other: gold is assigned its own value, and GoldChange
// goes out with a difference of 0 before DataChange. Only the step from level 0 is free.
TEST_F(UpgradePurchase, FirstWateringCarUnlockIsFreeButStillAssignsGold) {
  WateringCarInfo car(0);
  CurrencyMgr::Instance().SetGold(50);
  BusRecorder bus({SendType::GoldChange, SendType::DataChange});

  car.Unlock();

  ASSERT_EQ(bus.types(), (std::vector<SendType>{SendType::GoldChange, SendType::DataChange}));
  EXPECT_EQ(MsgArg<int32_t>(bus.received()[0].args, 0), 0);
  EXPECT_EQ(MsgArg<int32_t>(bus.received()[0].args, 1), 50);
  EXPECT_EQ(MsgArg<DataType>(bus.received()[1].args, 0), DataType::WateringCar);
  EXPECT_EQ(car.DataLevel(), 1);
  EXPECT_EQ(car.GetCost(), 200) << "the second level is paid for";
}

// The first level costs 100. With 99 the call does nothing and sends nothing; with exactly 100 it
// buys and leaves 0, so the limit includes equality.
TEST_F(UpgradePurchase, TryUpgradeBuysOnlyWhatGoldCovers) {
  EquipDataInfo equip(0);
  CurrencyMgr::Instance().SetGold(99);
  BusRecorder bus({SendType::GoldChange, SendType::DataChange});

  equip.TryUpgrade();
  EXPECT_TRUE(bus.received().empty());
  EXPECT_EQ(equip.DataLevel(), 0);

  CurrencyMgr::Instance().SetGold(100);
  bus.Clear();
  equip.TryUpgrade();
  EXPECT_EQ(equip.DataLevel(), 1);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
}

// Respawn writes and announces even when the level is already 0. The key is absent beforehand, so
// building a record does not write to the store and the key found afterwards comes from Respawn.
TEST_F(UpgradePurchase, RespawnAtLevelZeroStillWritesAndAnnounces) {
  ElevatorInfo elevator(0);
  ASSERT_FALSE(LocalSave::HasKey("ElevatorData0"));
  CurrencyMgr::Instance().SetGold(500);
  BusRecorder bus({SendType::GoldChange, SendType::DataChange});

  elevator.Respawn();

  EXPECT_TRUE(LocalSave::HasKey("ElevatorData0"));
  EXPECT_EQ(LocalSave::GetInt("ElevatorData0", -1), 0);
  ASSERT_EQ(bus.types(), std::vector<SendType>{SendType::DataChange}) << "no gold moves";
  EXPECT_EQ(MsgArg<DataType>(bus.received()[0].args, 0), DataType::Elevator);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500);
}

// Setting the level directly stores it but sends no DataChange, so views are not told. A second
// record with the same index reads the 5 back from the store, which shows the two share a key.
TEST_F(UpgradePurchase, DataLevelSetterPersistsWithoutAnnouncing) {
  EquipDataInfo equip(0);
  BusRecorder bus({SendType::DataChange});
  equip.SetDataLevel(5);
  EXPECT_TRUE(bus.received().empty());
  EquipDataInfo reloaded(0);
  EXPECT_EQ(reloaded.DataLevel(), 5);
}

}  // namespace
