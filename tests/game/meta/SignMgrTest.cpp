// The daily sign-in by calendar day: first run, one claim a day, days away, the end of the table,
// a clock set back and a damaged date.
#include "game/meta/SignMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/core/BroadcastCallBack.h"
#include "game/core/Send.h"
#include "game/core/StartUp.h"
#include "game/data/LocalSave.h"
#include "game/economy/BusRecorder.h"
#include "game/economy/CurrencyMgr.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/TaskMgr.h"
#include "game/meta/MetaTables.h"
#include "tests/helpers/KilledCopy.h"
#include "tests/helpers/TempFolder.h"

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

// A clock a day behind the claim (a flight west) waits; a claim further ahead of the clock was made
// under a clock set ahead (to 2099, say), and counts as a damaged date: said once, today claimable,
// the count kept.
TEST_F(SignMgrTest, ClockSetBackADayWaitsAndADateFurtherAheadCountsAsDamaged) {
  SignMgr::Instance().TrySign(1);  // 3/7
  const struct {
    DateTime now;
    int32_t interval;
    SignState day2;
    bool logged;
  } cases[] = {
      {DateTime(2024, 3, 5, 23, 59, 0), 1, kCan, true},
      {DateTime(2024, 3, 6, 12, 0, 0), -1, kLock, false},
      {DateTime(2024, 3, 7, 8, 0, 0), 0, kLock, false},
      {DateTime(2024, 3, 8, 8, 0, 0), 1, kCan, false},
      {DateTime(2023, 1, 1, 0, 0, 0), 1, kCan, true},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    On(c.now);
    SignMgr::Instance().RefreshList();  // the badge's look again: not said twice
    EXPECT_EQ(SignMgr::Instance().dayInterval, c.interval) << c.now.day();
    EXPECT_EQ(States()[1], c.day2) << c.now.day();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), c.logged ? 1 : 0) << c.now.day();
    if (c.logged) {
      EXPECT_TRUE(log.HasPart(LogLevel::Error, "LastSignedTime holds \"3/7/2024 12:00:00 AM\", more than a day after today"));
    }
  }
  EXPECT_EQ(SignMgr::Instance().SignDay(), 1);

  // Claimed under that clock: today's date replaces the far one and the next day waits for tomorrow.
  SignMgr::Instance().TrySign(2);
  EXPECT_EQ(SignMgr::Instance().SignDay(), 2);
  EXPECT_EQ(LocalSave::GetString("LastSignedTime", ""), "1/1/2023 12:00:00 AM");
  On(DateTime(2023, 1, 1, 18, 0, 0));
  EXPECT_EQ(States(), (std::vector<SignState>{kDone, kDone, kLock}));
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

// A huge text in place of the date: one short line per start, however often the state is read.
TEST_F(SignMgrTest, AHugeDamagedDateIsLoggedOnceAndCutShort) {
  LocalSave::SetString("LastSignedTime", std::string(10 * 1024 * 1024, 'x'));
  engine::LogCapture log;
  On(DateTime(2024, 3, 7, 12, 0, 0));
  EXPECT_TRUE(SignMgr::Instance().HasCanSign());
  SignMgr::Instance().RefreshList();
  ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
  const std::string& line = log.entries().back().text;
  EXPECT_LT(line.size(), 200u);
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "(10485760 bytes)"));
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "which is not a date; the next day can be claimed"));
}

// Copies the save at every message a claim sends: each copy is what a kill at that moment leaves.
class KillPoints {
 public:
  KillPoints(const std::filesystem::path& save, const std::filesystem::path& copies) : save_(save), copies_(copies) {
    for (SendType type : kTypes) Send::RegisterMsg(type, BroadcastCallBack::Bind(this, &KillPoints::On));
  }
  ~KillPoints() {
    for (SendType type : kTypes) Send::UnregisterMsg(type, BroadcastCallBack::Bind(this, &KillPoints::On));
  }
  void On(const MsgArgs&) {
    folders.push_back(copies_ / std::to_string(folders.size()));
    testing_support::CopyAsKilled(save_, folders.back());
  }
  std::vector<std::filesystem::path> folders;

 private:
  static constexpr SendType kTypes[] = {SendType::TaskValueChange, SendType::TaskComplete, SendType::UnLockItemSuccess,
                                        SendType::SignDayChange, SendType::GoldChange};
  std::filesystem::path save_, copies_;
};

// The last day of the week: its count completes the seven-day task, which unlocks the golden coat. A kill
// anywhere in the claim leaves all of it or none: no day whose gold is lost, none that can be claimed twice.
TEST_F(SignMgrTest, AClaimReachesTheSaveWholeOrNotAtAllWhereverTheGameIsKilled) {
  testing_support::TempFolder save, copies;
  engine::Prefs::Use(engine::PrefsStore::Open(save.path()));
  for (int day = 4; day <= 7; ++day) testing_support::AddSignDay(day, day == 7 ? 1000 : 100 * day);
  testing_support::AddTask(4, TaskType::SignInDay, 7);
  testing_support::AddShopItem(8, UnLockType::Task, 4, "Golden turnout coat");
  LocalSave::SetInt("SignInDay", 6);
  LocalSave::SetString("LastSignedTime", "3/6/2024 12:00:00 AM");
  LocalSave::SetInt("Gold", 40);
  StartUp::Run(StartUp::Gold | StartUp::Shop | StartUp::Tasks);
  On(DateTime(2024, 3, 7, 15, 30, 0));
  ASSERT_EQ(SignMgr::Instance().GetSignInfo(7)->signState, kCan);

  KillPoints kills(save.path(), copies.path());
  SignMgr::Instance().TrySign(7);
  ASSERT_EQ(kills.folders.size(), 5u);
  EXPECT_EQ(ShopMgr::Instance().GetItemInfo(8)->itemState, ShopItemState::CanUse);

  struct Claim {
    int32_t count, gold;
    std::string date;
    bool task, coat;
    bool operator==(const Claim&) const = default;
  };
  const Claim before{6, 40, "3/6/2024 12:00:00 AM", false, false};
  const Claim after{7, 1040, "3/7/2024 12:00:00 AM", true, true};
  for (size_t i = 0; i < kills.folders.size(); ++i) {
    const auto left = engine::PrefsStore::Open(kills.folders[i]);
    ASSERT_TRUE(left);
    const Claim found{left->GetInt("SignInDay", 0), left->GetInt("Gold", 0), left->GetString("LastSignedTime", ""),
                      left->GetInt("TaskComplete4", 0) == 1, left->GetInt("UnLockItemId8", 0) == 1};
    EXPECT_TRUE(found == before || found == after)
        << "killed at message " << i << ": day " << found.count << ", gold " << found.gold << ", date " << found.date
        << ", task " << found.task << ", coat " << found.coat;
  }
  engine::Prefs::Reset();
  const auto kept = engine::PrefsStore::Open(save.path());
  EXPECT_EQ(kept->GetInt("SignInDay", 0), 7);
  EXPECT_EQ(kept->GetInt("Gold", 0), 1040);
  ShopMgr::Instance().Clear();
  TaskMgr::Instance().Clear();
}

// The sign-in feeds the SignInDay tasks, whose completion unlocks shop items.
TEST_F(SignMgrTest, ClaimCompletesSignInTasksWhichUnlockShopItems) {
  testing_support::AddTask(1, TaskType::SignInDay, 1);
  testing_support::AddShopItem(5, UnLockType::Task, 1, "Badge");
  StartUp::Run(StartUp::Shop | StartUp::Tasks);
  ASSERT_EQ(ShopMgr::Instance().GetItemInfo(5)->itemState, ShopItemState::Lock);

  SignMgr::Instance().TrySign(1);

  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
  EXPECT_EQ(ShopMgr::Instance().GetItemInfo(5)->itemState, ShopItemState::CanUse);
  ShopMgr::Instance().Clear();
  TaskMgr::Instance().Clear();
}

}  // namespace
