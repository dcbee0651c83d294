// The daily sign-in by calendar day: first run, one claim a day, days away, the end of the table,
// a clock set back and a damaged date.
#include "game/meta/SignMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalSave.h"
#include "game/economy/BusRecorder.h"
#include "game/economy/CurrencyMgr.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/TaskMgr.h"
#include "game/meta/MetaTables.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using testing_support::BusRecorder;

// Sign-in on a fixed clock with a table of three days. SignDay counts the claims made and
// dayInterval is the number of calendar days since the last one. The day after the count opens
// once that interval is at least 1, and later days stay locked. A claim pays gold, raises the
// SignInDay counter and stores the date.
class SignMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    testing_support::ClearMetaTables();
    testing_support::AddSignDay(1, 100);
    testing_support::AddSignDay(2, 150, RewardType::Item);
    testing_support::AddSignDay(3, 200);
    CurrencyMgr::Instance().Init();
    On(DateTime(2024, 3, 7, 15, 30, 0));
  }
  // The override is global to the process. Left in place, it would freeze the date for tests that
  // run later.
  void TearDown() override { engine::Clock::SetOverride(std::nullopt); }

  // The game started on that day and time.
  static void On(DateTime now) {
    // The clock is set before Init because Init works out the interval and the states from the
    // current date.
    engine::Clock::SetOverride(now);
    SignMgr::Instance().Init();
  }
  // The states come in list order, which follows the table here: day n is at index n - 1.
  static std::vector<SignState> States() {
    std::vector<SignState> out;
    for (const auto& info : SignMgr::Instance().signInfoList) out.push_back(info->signState);
    return out;
  }
  static constexpr SignState kCan = SignState::CanSign;
  static constexpr SignState kDone = SignState::Signed;
  static constexpr SignState kLock = SignState::SignLock;
};

TEST_F(SignMgrTest, FirstRunOffersDayOneAndAClaimPaysCountsAndRecordsToday) {
  EXPECT_EQ(SignMgr::Instance().SignDay(), 0);
  // With no stored date the last claim counts as yesterday, which gives an interval of 1 and opens
  // day 1 at once.
  EXPECT_EQ(SignMgr::Instance().dayInterval, 1);
  EXPECT_EQ(States(), (std::vector<SignState>{kCan, kLock, kLock}));
  EXPECT_FALSE(LocalSave::HasKey("LastSignedTime")) << "the default of yesterday is not written";
  BusRecorder bus({SendType::TaskValueChange, SendType::SignDayChange, SendType::GoldChange});

  SignMgr::Instance().TrySign(1);

  // The task counter and the day are announced before the gold is paid.
  ASSERT_EQ(bus.types(),
            (std::vector<SendType>{SendType::TaskValueChange, SendType::SignDayChange, SendType::GoldChange}));
  EXPECT_EQ(MsgArg<TaskType>(bus.received()[0].args, 0), TaskType::SignInDay);
  EXPECT_EQ(MsgArg<int32_t>(bus.received()[1].args, 0), 1);
  EXPECT_EQ(MsgArg<int32_t>(bus.received()[2].args, 0), 100);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100);
  EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), 1);
  // The claim was made at 15:30, but the date is stored with its time cut to midnight. Later
  // intervals therefore count whole calendar days.
  EXPECT_EQ(LocalSave::GetString("LastSignedTime", ""), "3/7/2024 12:00:00 AM");
  // The claim refreshes the interval and the states in place, so day 2 is locked without a
  // restart.
  EXPECT_EQ(SignMgr::Instance().dayInterval, 0);
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kLock, kLock}));
}

TEST_F(SignMgrTest, OneClaimPerCalendarDay) {
  SignMgr::Instance().TrySign(1);
  BusRecorder bus({SendType::TaskValueChange, SendType::SignDayChange, SendType::GoldChange});
  // Both calls are refused, for different reasons: day 1 is already signed, and day 2 is still
  // locked because the interval is 0.
  SignMgr::Instance().TrySign(1);
  SignMgr::Instance().TrySign(2);
  EXPECT_TRUE(bus.received().empty());
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100);

  // Late the same evening, and after a restart, day 2 still waits.
  On(DateTime(2024, 3, 7, 23, 59, 59));
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kLock, kLock}));
  // Just after midnight it opens.
  On(DateTime(2024, 3, 8, 0, 0, 1));
  // This start is only two seconds after the one at 23:59:59, yet the interval is now 1: dates are
  // subtracted, not hours.
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kCan, kLock}));
}

TEST_F(SignMgrTest, DaysAwayOfferOnlyTheNextDayInSequence) {
  SignMgr::Instance().TrySign(1);
  On(DateTime(2024, 3, 10, 9, 0, 0));
  // From 3/7 to 3/10 is 3 days. The size of the gap opens no extra days: day 2 is offered and day
  // 3 stays locked.
  EXPECT_EQ(SignMgr::Instance().dayInterval, 3);
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kCan, kLock}));

  SignMgr::Instance().TrySign(3);  // not skipped to
  EXPECT_EQ(SignMgr::Instance().SignDay(), 1);
  SignMgr::Instance().TrySign(2);
  EXPECT_EQ(SignMgr::Instance().SignDay(), 2);
  // 100 for day 1 plus 150 for day 2.
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 250) << "an item reward is paid as gold too";
  EXPECT_EQ(LocalSave::GetString("LastSignedTime", ""), "3/10/2024 12:00:00 AM");
}

TEST_F(SignMgrTest, WithEveryDayClaimedNothingMoreCanBeClaimed) {
  for (int day = 1; day <= 3; ++day) {
    // Gives March 7, 8 and 9, so each claim falls one calendar day after the one before and finds
    // its day open.
    On(DateTime(2024, 3, 6 + day, 12, 0, 0));
    SignMgr::Instance().TrySign(day);
  }
  ASSERT_EQ(SignMgr::Instance().SignDay(), 3);
  On(DateTime(2024, 4, 1, 12, 0, 0));
  // The interval is large by now, but the count has reached the last row and there is no next day
  // to open. The table does not start over.
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kDone, kDone}));
  EXPECT_FALSE(SignMgr::Instance().HasCanSign());
  engine::LogCapture log;
  // Day 4 has no row. The request is logged and changes neither the count nor the gold, which
  // stays at 100 + 150 + 200 = 450.
  SignMgr::Instance().TrySign(4);
  EXPECT_TRUE(log.Has(LogLevel::Error, "signInfo is null:4"));
  EXPECT_EQ(SignMgr::Instance().SignDay(), 3);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 450);
}

TEST_F(SignMgrTest, ClockSetBackKeepsTheNextDayLockedUntilADayAfterTheClaim) {
  SignMgr::Instance().TrySign(1);  // 3/7
  const struct {
    DateTime now;
    // The interval is signed: from 3/7 back to 3/5 it is -2. A negative value locks the next day
    // just as 0 does.
    int32_t interval;
    SignState day2;
  } cases[] = {
      {DateTime(2024, 3, 5, 12, 0, 0), -2, kLock},
      {DateTime(2024, 3, 7, 8, 0, 0), 0, kLock},
      {DateTime(2024, 3, 8, 8, 0, 0), 1, kCan},
  };
  // The cases only start the game and claim nothing, so each is measured against the same stored
  // date, 3/7.
  for (const auto& c : cases) {
    On(c.now);
    EXPECT_EQ(SignMgr::Instance().dayInterval, c.interval) << c.now.day();
    EXPECT_EQ(States()[1], c.day2) << c.now.day();
  }
}

TEST_F(SignMgrTest, DateThatDoesNotParseCountsAsNeverSignedAndKeepsTheCount) {
  // The count and the date are separate keys. A damaged date falls back to an interval of 1, as on
  // a first run, while the count of 2 stands, so day 3 is offered and not day 1.
  LocalSave::SetInt("SignInDay", 2);
  LocalSave::SetString("LastSignedTime", "13/45/2024 9:99:00 XM");
  engine::LogCapture log;
  On(DateTime(2024, 3, 7, 12, 0, 0));

  // The log has to name both the key and the text that failed to parse.
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "LastSignedTime"));
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "13/45/2024 9:99:00 XM"));
  EXPECT_EQ(SignMgr::Instance().dayInterval, 1);
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kDone, kCan}));

  SignMgr::Instance().TrySign(3);
  EXPECT_EQ(SignMgr::Instance().SignDay(), 3);
  EXPECT_EQ(LocalSave::GetString("LastSignedTime", ""), "3/7/2024 12:00:00 AM") << "the claim repairs the date";
}

// The sign-in feeds the SignInDay tasks, whose completion unlocks shop items.
TEST_F(SignMgrTest, ClaimCompletesSignInTasksWhichUnlockShopItems) {
  testing_support::AddTask(1, TaskType::SignInDay, 1);
  testing_support::AddShopItem(5, UnLockType::Task, 1, "Badge");
  // The shop comes before the tasks, as at start-up, so that it hears the completion that the
  // claim sets off.
  ShopMgr::Instance().Init();
  TaskMgr::Instance().Init();
  ASSERT_EQ(ShopMgr::Instance().GetItemInfo(5)->itemState, ShopItemState::Lock);

  SignMgr::Instance().TrySign(1);

  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
  EXPECT_EQ(ShopMgr::Instance().GetItemInfo(5)->itemState, ShopItemState::CanUse);
  // This fixture's TearDown restores nothing but the clock, so the two managers started in this
  // test are cleared here.
  ShopMgr::Instance().Clear();
  TaskMgr::Instance().Clear();
}

}  // namespace
