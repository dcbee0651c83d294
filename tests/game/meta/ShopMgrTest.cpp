// The shop: item states, the three ways an item unlocks, its texts, and the item in use.
#include "game/meta/ShopMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/StartUp.h"
#include "game/data/LocalSave.h"
#include "game/economy/BusRecorder.h"
#include "game/economy/CurrencyMgr.h"
#include "game/meta/TaskMgr.h"
#include "game/meta/MetaTables.h"

namespace {

using engine::LogLevel;
using testing_support::AddShopItem;
using testing_support::AddTask;
using testing_support::BusRecorder;

// Runs the shop against a small table of items and one task, with the real currency and task
// managers beside it. Requests go in through an item, the shop manager or a task's progress, and
// the tests check the resulting item states, saved flags, logged errors and message order. The
// managers are shared instances, so the fixture resets the store and tables before starting them
// and clears the shop and tasks afterwards. Running StartUp a second time imitates a restart on
// the same save.
class ShopMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    testing_support::ClearMetaTables();
    AddShopItem(0, UnLockType::None, 0, "Standard coat");
    AddShopItem(1, UnLockType::None, 0, "Brass nozzle");
    AddShopItem(2, UnLockType::Gold, 500, "Night coat. Gold needed: {0}");
    // The number after the unlock kind depends on that kind: a price for Gold, a task id for Task.
    // The {0} in a task item's text shows the task's target, so item 5 reads 3, from task 1, and
    // not the id 1.
    AddShopItem(5, UnLockType::Task, 1, "Badge. Sign-ins needed: {0}");
    AddShopItem(6, UnLockType::Task, 1, "Scarf. Sign-ins needed: {0}");
    // Task 9 is never added to the table, which gives the tests an item whose condition cannot be
    // looked up.
    AddShopItem(7, UnLockType::Task, 9, "Lost task {0}");
    AddTask(1, TaskType::SignInDay, 3);
    // StartUp below runs only the shop and task parts, so gold is loaded here, from the store that
    // was just reset.
    CurrencyMgr::Instance().Init();
    StartUp();
  }
  void TearDown() override {
    ShopMgr::Instance().Clear();
    TaskMgr::Instance().Clear();
  }
  // The start-up order: the shop before the tasks.
  static void StartUp() { ::StartUp::Run(::StartUp::Shop | ::StartUp::Tasks); }
  // Looks the item up on every call, so a test sees the current list even after StartUp or
  // InitList. The id must be in the list, because the pointer is dereferenced without a check.
  static ShopItemInfo& Item(int32_t id) { return *ShopMgr::Instance().GetItemInfo(id); }
};

TEST_F(ShopMgrTest, FreshInstallLocksEveryItemButItemZeroWhichIsInUse) {
  ASSERT_EQ(ShopMgr::Instance().itemInfoList.size(), 6u);
  EXPECT_EQ(Item(0).itemState, ShopItemState::InUse);
  // Item 1 has no condition but still starts locked: being free only means that the first request
  // succeeds.
  for (int32_t id : {1, 2, 5, 6, 7}) EXPECT_EQ(Item(id).itemState, ShopItemState::Lock) << id;
  EXPECT_FALSE(ShopMgr::Instance().HasNewItem());
}

TEST_F(ShopMgrTest, FreeItemUnlocksAtOnce) {
  BusRecorder bus({SendType::TryUnLockItem, SendType::UnLockItemSuccess});
  EXPECT_EQ(Item(1).TryUnLockItem(), UnLockItemResult::Success);

  // The manager, registered first, handles the request and announces the unlock inside it.
  ASSERT_EQ(bus.types(), (std::vector<SendType>{SendType::UnLockItemSuccess, SendType::TryUnLockItem}));
  EXPECT_EQ(MsgArg<ShopItemState>(bus.received()[0].args, 0), ShopItemState::CanUse);
  EXPECT_EQ(MsgArg<int32_t>(bus.received()[1].args, 0), 1);
  EXPECT_EQ(Item(1).itemState, ShopItemState::CanUse);
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId1", false));
  EXPECT_TRUE(Item(1).HasNewItem()) << "nothing marks an item seen yet";
  EXPECT_EQ(Item(1).GetDesc(), "Brass nozzle");
  EXPECT_EQ(Item(1).GetProgress(), "");
}

TEST_F(ShopMgrTest, GoldItemComparesGoldAndSpendsNothing) {
  // One short of the price, then exactly the price: the comparison includes equality, and the
  // progress colour turns from red to green at the same point.
  CurrencyMgr::Instance().SetGold(499);
  EXPECT_EQ(Item(2).GetDesc(), "Night coat. Gold needed: 500");
  EXPECT_EQ(Item(2).GetProgress(), "<color=#FF0000>499</color>/500");
  EXPECT_EQ(Item(2).TryUnLockItem(), UnLockItemResult::Fail);
  EXPECT_EQ(Item(2).itemState, ShopItemState::Lock);

  CurrencyMgr::Instance().SetGold(500);
  EXPECT_EQ(Item(2).GetProgress(), "<color=#00FF00>500</color>/500");
  EXPECT_EQ(Item(2).TryUnLockItem(), UnLockItemResult::Success);
  EXPECT_EQ(Item(2).itemState, ShopItemState::CanUse);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 500);
}

TEST_F(ShopMgrTest, CompletingATaskUnlocksEveryItemItNamesInListOrder) {
  EXPECT_EQ(Item(5).GetDesc(), "Badge. Sign-ins needed: 3");
  TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 2);
  EXPECT_EQ(Item(5).GetProgress(), "<color=#FF0000>2</color>/3");
  EXPECT_EQ(Item(5).TryUnLockItem(), UnLockItemResult::Fail);

  // The probe runs as each message is heard. If item 6 were unlocked first, item 5 would still be
  // locked and the probe would give 6. Only the first result tells the order, since item 5 is
  // usable by the second message.
  BusRecorder bus({SendType::UnLockItemSuccess}, [] { return Item(5).itemState == ShopItemState::CanUse ? 5 : 6; });
  TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 3);

  ASSERT_EQ(bus.received().size(), 2u);
  EXPECT_EQ(bus.received()[0].probed, 5) << "item 5 first";
  EXPECT_EQ(Item(5).itemState, ShopItemState::CanUse);
  EXPECT_EQ(Item(6).itemState, ShopItemState::CanUse);
  EXPECT_EQ(Item(5).GetProgress(), "<color=#00FF00>3</color>/3");
  // A repeated request gets its own result, distinct from both Success and Fail.
  EXPECT_EQ(Item(5).TryUnLockItem(), UnLockItemResult::Unlocked);
}

TEST_F(ShopMgrTest, TaskAlreadyMetAtStartUpUnlocksItsItems) {
  // 4 is past the target of 3, so the task completes during start-up itself, with no new progress
  // reported.
  LocalSave::SetInt(TaskType::SignInDay, 4);
  StartUp();
  EXPECT_EQ(Item(5).itemState, ShopItemState::CanUse);
  EXPECT_EQ(Item(6).itemState, ShopItemState::CanUse);
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId6", false));
}

// The task's flag and the item's flag are two writes: a game killed between them starts with the
// task done and the item locked. Start-up writes the missing unlock, and it stays written.
TEST_F(ShopMgrTest, UnlockLostBetweenTheTwoWritesIsRestoredAtStartUp) {
  // Builds the save such a kill leaves: the count and the task's flag are present, while neither
  // item 5 nor item 6 has a flag.
  LocalSave::SetInt(TaskType::SignInDay, 3);
  LocalSave::SetBool("TaskComplete1", true);
  StartUp();
  EXPECT_EQ(Item(5).itemState, ShopItemState::CanUse);
  EXPECT_EQ(Item(6).itemState, ShopItemState::CanUse);
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId5", false));
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId6", false));
  EXPECT_EQ(Item(7).itemState, ShopItemState::Lock) << "its task is not done";
  EXPECT_FALSE(LocalSave::HasKey("UnLockItemId7"));
  EXPECT_EQ(Item(2).itemState, ShopItemState::Lock) << "not a task item";
}

TEST_F(ShopMgrTest, ItemWhoseTaskIsMissingCannotUnlockAndHasNoTexts) {
  engine::LogCapture log;
  // With no task to consult, the condition counts as unmet and both texts come back empty; the
  // cause shows only in the log.
  EXPECT_FALSE(Item(7).CanUnLock());
  EXPECT_EQ(Item(7).GetProgress(), "");
  EXPECT_EQ(Item(7).GetDesc(), "");
  EXPECT_EQ(log.Count(LogLevel::Error, "taskinfo is null:9"), 3) << "the condition twice, the progress once";
  EXPECT_TRUE(log.Has(LogLevel::Error, "error RefTask key:9"));
}

TEST_F(ShopMgrTest, ManagerChecksAgainAndLogsWhatItRefuses) {
  engine::LogCapture log;
  // Goes to the manager directly instead of through an item, so there is no result to read: a
  // refusal shows in the log and in the state and save staying as they were.
  ShopMgr::Instance().TryUnLockItem(42);
  EXPECT_TRUE(log.Has(LogLevel::Error, "iteminfo is null:42"));
  ShopMgr::Instance().TryUnLockItem(2);  // 0 gold, 500 needed
  EXPECT_TRUE(log.Has(LogLevel::Error, "Condition is Fail:2"));
  EXPECT_EQ(Item(2).itemState, ShopItemState::Lock);
  EXPECT_FALSE(LocalSave::HasKey("UnLockItemId2"));
}

TEST_F(ShopMgrTest, UnknownUnlockKindIsLoggedByName) {
  AddShopItem(8, static_cast<UnLockType>(7), 0, "Mystery {0}");
  // SetUp has already built the list, so it is built again to take in the row just added.
  ShopMgr::Instance().InitList();
  engine::LogCapture log;
  EXPECT_FALSE(Item(8).CanUnLock());
  EXPECT_EQ(Item(8).GetDesc(), "");
  EXPECT_EQ(Item(8).GetProgress(), "");
  // One line for each of the three calls above.
  EXPECT_EQ(log.Count(LogLevel::Error, "not define type:7"), 3);
}

TEST_F(ShopMgrTest, UsingAnItemStoresItAnnouncesItAndMovesInUse) {
  Item(1).TryUnLockItem();
  Item(0).TryUnLockItem();  // in use, so already counts as unlocked
  EXPECT_FALSE(LocalSave::HasKey("UnLockItemId0"));
  // Records item 1's state at the moment the message arrives, which a check after the call could
  // not tell from a later update.
  BusRecorder bus({SendType::UseItemChange}, [] { return static_cast<int32_t>(Item(1).itemState); });

  ShopMgr::Instance().SetUseItemId(1);

  EXPECT_EQ(LocalSave::GetInt("UseItemID", -1), 1);
  ASSERT_EQ(bus.received().size(), 1u);
  EXPECT_EQ(MsgArg<int32_t>(bus.received()[0].args, 0), 1);
  EXPECT_EQ(bus.received()[0].probed, static_cast<int32_t>(ShopItemState::InUse)) << "states are fresh when heard";
  EXPECT_EQ(Item(0).itemState, ShopItemState::CanUse) << "the starter item stays the player's";
  EXPECT_EQ(Item(1).itemState, ShopItemState::InUse);

  // And after a restart, and after going back to it and away again.
  StartUp();
  EXPECT_EQ(Item(0).itemState, ShopItemState::CanUse);
  ShopMgr::Instance().SetUseItemId(0);
  ShopMgr::Instance().SetUseItemId(1);
  EXPECT_EQ(Item(0).itemState, ShopItemState::CanUse);
  // This flag was absent at the start of the test, when item 0 was in use without one. Once
  // another item is in use, item 0 needs a lasting record that it is unlocked.
  EXPECT_TRUE(LocalSave::GetBool("UnLockItemId0", false));
}

TEST_F(ShopMgrTest, MalformedDescriptionIsShownAsWritten) {
  AddShopItem(9, UnLockType::Gold, 10, "Broken {text");
  ShopMgr::Instance().InitList();
  // Starts after the list is rebuilt, so the single error counted below comes from GetDesc meeting
  // the unclosed brace.
  engine::LogCapture log;
  EXPECT_EQ(Item(9).GetDesc(), "Broken {text");
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

}  // namespace
