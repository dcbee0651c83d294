// The station managers and gold: fresh-install values, shared fire-engine records, gold announcements.
#include <gtest/gtest.h>

#include "game/economy/BusRecorder.h"
#include "engine/store/Prefs.h"
#include "game/core/StartUp.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"

namespace {

using testing_support::BusRecorder;

// Brings up the gold and the station managers on an emptied store. The managers are singletons
// that outlive a test, so both steps are needed to return them to their starting values.
class StationMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    StartUp::Run(StartUp::Gold | StartUp::Stations);
  }
};

// A station's own level and the level of its upgrade records are separate numbers under separate
// keys. The fire engine and the watering car start at station level 1 while their records start at
// 0.
TEST_F(StationMgr, FreshInstallStartsWithNoGoldAndEveryRecordAtLevelZero) {
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_EQ(ElevatorMgr::Instance().Level(), 0);
  EXPECT_EQ(FireEngineMgr::Instance().Level(), 1);
  EXPECT_EQ(WateringCarMgr::Instance().Level(), 1);
  const FireEngineData fire = FireEngineMgr::Instance().GetCurData();
  // The casts give the braced list a single element type; without them the pointers to different
  // record classes could not be deduced into one list. `fire` stays in scope for as long as its
  // raw pointers are used.
  for (const BaseDataInfo* record :
       {static_cast<const BaseDataInfo*>(ElevatorMgr::Instance().GetCurData()),
        static_cast<const BaseDataInfo*>(WateringCarMgr::Instance().GetCurData()),
        static_cast<const BaseDataInfo*>(fire.equipDataInfo.get()),
        static_cast<const BaseDataInfo*>(fire.containerDataInfo.get()),
        static_cast<const BaseDataInfo*>(fire.peopleDataInfo.get())}) {
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DataLevel(), 0) << record->StrDes();
  }
  // The first watering car is free, while the other kinds ask 100 for their first level.
  EXPECT_EQ(WateringCarMgr::Instance().GetCurData()->GetCostDes(), "$0");
  EXPECT_EQ(ElevatorMgr::Instance().GetCurData()->GetCostDes(), "$100");
}

TEST_F(StationMgr, FireEngineDataCopiesShareTheManagersRecords) {
  FireEngineData copy = FireEngineMgr::Instance().GetCurData();
  // More than the 100 that the first equip level costs, so a shortage of gold cannot be what keeps
  // the level at 0.
  CurrencyMgr::Instance().SetGold(1000);
  copy.equipDataInfo->Unlock();
  copy.peopleDataInfo->SetDataLevel(4);

  const FireEngineData again = FireEngineMgr::Instance().GetCurData();
  // Compares addresses: equal levels alone would also be found in two separate records that had
  // both read the same save.
  EXPECT_EQ(again.equipDataInfo.get(), copy.equipDataInfo.get());
  EXPECT_EQ(again.equipDataInfo->DataLevel(), 1);
  EXPECT_EQ(again.peopleDataInfo->DataLevel(), 4);
  // The container was not touched through the copy, so its 0 shows that the three records do not
  // share a level.
  EXPECT_EQ(again.containerDataInfo->DataLevel(), 0);
}

TEST_F(StationMgr, InitDataRebuildsRecordsFromTheStore) {
  // One key holds a record's level and the other the station's. The different numbers, 6 and 3,
  // would show a mix-up of the two.
  LocalSave::SetInt("ContainerData0", 6);
  LocalSave::SetInt("FireEngine", 3);
  FireEngineMgr::Instance().InitData();
  EXPECT_EQ(FireEngineMgr::Instance().GetCurData().containerDataInfo->DataLevel(), 6);
  EXPECT_EQ(FireEngineMgr::Instance().Level(), 3);
}

// Views keep the records they were given, by raw pointer or by copy: starting the managers again
// (as a restart of play does) reloads the same records instead of replacing them.
TEST_F(StationMgr, InitDataAgainKeepsEveryRecordAndReloadsItsLevel) {
  // Taken before the managers start again and used after it, as a view would use them. The fire
  // engine's records are held through a copy of the struct instead of a raw pointer.
  ElevatorInfo* elevator = ElevatorMgr::Instance().GetCurData();
  WateringCarInfo* wateringCar = WateringCarMgr::Instance().GetCurData();
  const FireEngineData fire = FireEngineMgr::Instance().GetCurData();
  LocalSave::SetInt("ElevatorData0", 2);
  LocalSave::SetInt("WateringCarData0", 3);
  LocalSave::SetInt("EquipData0", 4);
  LocalSave::SetInt("ContainerData0", 5);
  LocalSave::SetInt("PeopleData0", 1);  // each its own level, within its kind's range

  ElevatorMgr::Instance().InitData();
  WateringCarMgr::Instance().InitData();
  FireEngineMgr::Instance().InitData();

  // These are asserts because the old pointers are followed below, which makes sense only while
  // they still name the managers' current records.
  ASSERT_EQ(ElevatorMgr::Instance().GetCurData(), elevator);
  ASSERT_EQ(WateringCarMgr::Instance().GetCurData(), wateringCar);
  const FireEngineData again = FireEngineMgr::Instance().GetCurData();
  ASSERT_EQ(again.equipDataInfo, fire.equipDataInfo);
  ASSERT_EQ(again.containerDataInfo, fire.containerDataInfo);
  ASSERT_EQ(again.peopleDataInfo, fire.peopleDataInfo);
  // Read through the pointers taken at the start and not fetched anew, so a reload that reached
  // some other object would show here.
  EXPECT_EQ(elevator->DataLevel(), 2);
  EXPECT_EQ(wateringCar->DataLevel(), 3);
  EXPECT_EQ(fire.equipDataInfo->DataLevel(), 4);
  EXPECT_EQ(fire.containerDataInfo->DataLevel(), 5);
  EXPECT_EQ(fire.peopleDataInfo->DataLevel(), 1);
}

TEST_F(StationMgr, ElevatorResetPersistsZeroAndAnnouncesElevator) {
  // Raised before the recorder listens, so the single message counted below comes from Reset and
  // not from this change.
  ElevatorMgr::Instance().GetCurData()->SetDataLevel(2);
  BusRecorder bus({SendType::DataChange});
  ElevatorMgr::Instance().Reset();
  EXPECT_EQ(ElevatorMgr::Instance().GetCurData()->DataLevel(), 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(LocalSave::GetInt("ElevatorData0", -1), 0);
  ASSERT_EQ(bus.received().size(), 1u);
  EXPECT_EQ(MsgArg<DataType>(bus.received()[0].args, 0), DataType::Elevator);
}

// These keys are the stations' own, without the Data0 ending of the record keys, and the three
// values differ so that crossed keys would show.
TEST_F(StationMgr, StationLevelSetterWritesItsKey) {
  ElevatorMgr::Instance().SetLevel(4);
  WateringCarMgr::Instance().SetLevel(5);
  FireEngineMgr::Instance().SetLevel(6);
  EXPECT_EQ(LocalSave::GetInt("Elevator", 0), 4);
  EXPECT_EQ(LocalSave::GetInt("WateringCar", 0), 5);
  EXPECT_EQ(LocalSave::GetInt("FireEngine", 0), 6);
}

TEST_F(StationMgr, EveryGoldAssignmentIsStoredAndAnnouncedEvenWithoutChange) {
  LocalSave::SetInt("Gold", 250);
  CurrencyMgr::Instance().Init();
  BusRecorder bus({SendType::GoldChange});
  EXPECT_TRUE(bus.received().empty()) << "loading sends nothing";
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 250);

  CurrencyMgr& currency = CurrencyMgr::Instance();
  // Assigning the amount already held still sends a message, with a difference of 0.
  currency.SetGold(currency.Gold());
  currency.SetGold(currency.Gold() + 5);  // a fire coin
  currency.SetGold(currency.Gold() - 200);  // a purchase in between
  currency.SetGold(currency.Gold() + 100);  // a reward paid later

  ASSERT_EQ(bus.received().size(), 4u);
  // Each message carries the signed change first and the new amount second. From 250 the amounts
  // run 255, then 55 after the 200 spent, then 155.
  const int32_t diffs[] = {0, 5, -200, 100};
  const int32_t amounts[] = {250, 255, 55, 155};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(MsgArg<int32_t>(bus.received()[i].args, 0), diffs[i]);
    EXPECT_EQ(MsgArg<int32_t>(bus.received()[i].args, 1), amounts[i]);
  }
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 155);
}

// Gains stop at the top instead of wrapping (a table's reward can be anything an int holds), a price
// never adds gold, and spending stops at none; each change is stored and announced as an assignment is.
TEST_F(StationMgr, GainsAndPricesStayWithinTheGoldsRange) {
  // The largest int32_t, so any gain on top of it would overflow in plain int arithmetic.
  constexpr int32_t kTop = 2147483647;
  struct Step {
    int32_t before;
    bool gain;
    int32_t amount;
    int32_t after;
  };
  // A gain or price below zero counts as none: 100 stays 100 for a gain of -50 and for a price of
  // -400. A price of 250 against 100 leaves 0. The last price, -kTop - 1, is the lowest int32_t,
  // which has no positive counterpart, so code that simply negates it would overflow.
  const Step steps[] = {
      {100, true, kTop, kTop}, {kTop, true, 5, kTop},  {100, true, -50, 100},  {100, true, 5, 105},
      {100, false, -400, 100}, {100, false, 30, 70},   {100, false, 250, 0},   {kTop, false, kTop, 0},
      {0, false, -kTop - 1, 0},
  };
  CurrencyMgr& currency = CurrencyMgr::Instance();
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.before << (s.gain ? " + " : " - ") << s.amount);
    currency.SetGold(s.before);
    // Made after the starting amount is set and gone at the end of the step, so it hears one
    // change and leaves no listener behind for the next row.
    BusRecorder bus({SendType::GoldChange});
    if (s.gain) {
      currency.AddGold(s.amount);
    } else {
      currency.SpendGold(s.amount);
    }
    EXPECT_EQ(currency.Gold(), s.after);
    EXPECT_EQ(LocalSave::GetInt("Gold", -1), s.after);
    ASSERT_EQ(bus.received().size(), 1u);
    // The announced difference is what really changed, not what was asked: 250 spent from 100
    // announces -100, and 5 gained at the top announces 0.
    EXPECT_EQ(MsgArg<int32_t>(bus.received()[0].args, 0), s.after - s.before);
  }
}

}  // namespace
