// The start-up table load and the committed shop, sign-in and task tables.
#include "game/data/RefDataMgr.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/resources/TextAsset.h"
#include "game/data/RefShop.h"
#include "game/data/RefSign.h"
#include "game/data/RefTask.h"

using engine::LogLevel;

namespace {

// Serves "refdata/<name>" from the committed assets, as the asset manager will.
void ServeCommittedTables(const std::string& name, const RefDataMgr::TableCallback& callback) {
  // Binary mode hands over the bytes as committed, with no change of line ends.
  std::ifstream file(std::string(BRIGADE_ASSETS_DIR) + "/refdata/" + name + ".txt",
                     std::ios::binary);
  if (!file) {
    // A missing file still answers, with null, so the load that asked isn't left waiting.
    callback(nullptr);
    return;
  }
  std::stringstream text;
  text << file.rdbuf();
  // The asset lives on this stack frame: the callback must take what it needs before it returns,
  // as the pointer is dead afterwards.
  const engine::TextAsset asset{name, text.str()};
  callback(&asset);
}

// Gives each test empty caches, no open requests and the committed files as the source. All of
// these are static and outlive a test, so whatever one test loads would otherwise be found by the
// next.
class RefDataMgrLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    RefDataMgr::pendings = 0;
    RefDataMgr::tableRequest = ServeCommittedTables;
  }
  // A test may install a lambda that refers to its own locals; dropping it here keeps it from
  // being called after they are gone.
  void TearDown() override { RefDataMgr::tableRequest = nullptr; }

  engine::LogCapture log_;
};

TEST_F(RefDataMgrLoad, InitBasicLoadsTheThreeTablesCleanly) {
  RefDataMgr::Instance().InitBasic();

  EXPECT_EQ(RefShop::cacheMap.size(), 9u);
  EXPECT_EQ(RefSign::cacheMap.size(), 7u);
  EXPECT_EQ(RefTask::cacheMap.size(), 5u);
  // The files answer within the request itself, so nothing is pending once InitBasic returns.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);
  EXPECT_EQ(log_.CountLevel(LogLevel::Warning), 0);
  for (const char* line : {"LoadTable:<shop> start ...", "LoadTable:<shop> end !!! cnt:9",
                           "LoadTable:<sign> start ...", "LoadTable:<sign> end !!! cnt:7",
                           "LoadTable:<task> start ...", "LoadTable:<task> end !!! cnt:5"}) {
    EXPECT_TRUE(log_.Has(LogLevel::Info, line)) << line;
  }
}

// What the shop, the sign-in and the tasks rely on in the designers' data.
TEST_F(RefDataMgrLoad, CommittedTablesAgreeWithEachOther) {
  RefDataMgr::Instance().InitBasic();

  int expectedDay = 1;
  int lastReward = 0;
  for (const auto& [day, sign] : RefSign::cacheMap) {
    // Compares first and steps afterwards, so a gap, a repeat or a wrong order fails at the first
    // day that is off.
    EXPECT_EQ(day, expectedDay++) << "days must run 1, 2, 3, ... for the sequence to advance";
    // Each reward must beat the one before; starting from 0, the first must be at least 1.
    EXPECT_GT(sign.RewardNum, lastReward) << "day " << day;
    lastReward = sign.RewardNum;
  }

  std::set<UnLockType> kinds;
  for (const auto& [id, item] : RefShop::cacheMap) {
    kinds.insert(item.UnLockType);
    EXPECT_FALSE(item.Desc.empty()) << "item " << id;
    // The text is used as a format pattern with one number. A stray brace or a second placeholder
    // would throw, and it is found here rather than when the text is shown.
    EXPECT_NO_THROW((void)fmt::format(fmt::runtime(item.Desc), 1)) << "item " << id;
    if (item.UnLockType == UnLockType::Gold) {
      EXPECT_GT(item.Param, 0) << "item " << id;
    }
    // For such an item Param is a task's key, so it must exist in the task table.
    if (item.UnLockType == UnLockType::Task) {
      EXPECT_TRUE(RefTask::cacheMap.Contains(item.Param)) << "item " << id;
    }
  }
  // Fails when a kind has no item left, and also when an item carries a kind outside these three.
  EXPECT_EQ(kinds, (std::set<UnLockType>{UnLockType::None, UnLockType::Gold, UnLockType::Task}));
  EXPECT_EQ(RefShop::cacheMap.Find(0)->UnLockType, UnLockType::None)
      << "item 0 is in use on a fresh install, so it must be free";

  for (const auto& [id, task] : RefTask::cacheMap) {
    EXPECT_NE(task.TaskType, TaskType::Nothing) << "task " << id;
    // Such a condition counts sign-in days: with 7 days in the table, a condition of 8 fails here.
    if (task.TaskType == TaskType::SignInDay) {
      EXPECT_LE(task.Condition, static_cast<int32_t>(RefSign::cacheMap.size())) << "task " << id;
    }
  }
}

TEST_F(RefDataMgrLoad, MissingTableLeavesTheCacheEmpty) {
  RefDataMgr::tableRequest = [](const std::string&, const RefDataMgr::TableCallback& callback) {
    callback(nullptr);
  };
  RefDataMgr::LoadGeneric(RefSign::cacheMap);
  EXPECT_TRUE(RefSign::cacheMap.empty());
  // A null answer closes the request like a good one, and the end line is still logged with a
  // count of 0.
  EXPECT_EQ(RefDataMgr::pendings, 0);
  EXPECT_TRUE(log_.Has(LogLevel::Info, "LoadTable:<sign> end !!! cnt:0"));
}

// A claim adds the day's amount to the gold: amounts no day should pay are brought into range as read.
TEST_F(RefDataMgrLoad, SignRewardsOutsideTheirRangeAreBroughtIntoItWithOneLineEach) {
  RefDataMgr::tableRequest = [](const std::string&, const RefDataMgr::TableCallback& callback) {
    // The first data line is row 3 of the text, so day 1 is named as row 3 and day 2 as row 4.
    const engine::TextAsset asset{"sign", "days\nDay\tRewardType\tRewardNum\n1\tCoin\t2147483647\n2\tCoin\t-50\n"
                                          "3\tItem\t1000000\n4\tCoin\t0\n"};
    callback(&asset);
  };
  RefDataMgr::LoadGeneric(RefSign::cacheMap);
  // Days 3 and 4 sit exactly on the two ends, 1000000 and 0. They pass unchanged and unlogged,
  // which is why only two errors are counted.
  const struct {
    int32_t day, reward;
  } cases[] = {{1, 1000000}, {2, 0}, {3, 1000000}, {4, 0}};
  for (const auto& c : cases) EXPECT_EQ(RefSign::cacheMap.Find(c.day)->RewardNum, c.reward) << c.day;
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 2);
  EXPECT_TRUE(log_.Has(LogLevel::Error,
                       "Table \"RefSign\" row 3: RewardNum 2147483647 of day 1 is outside 0..1000000; 1000000 is paid"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "Table \"RefSign\" row 4: RewardNum -50 of day 2 is outside 0..1000000; 0 is paid"));
}

TEST_F(RefDataMgrLoad, GetRefFindsRowsAndLogsMissingKeys) {
  RefDataMgr::Instance().InitBasic();
  ASSERT_NE(RefShop::GetRef(2), nullptr);
  EXPECT_EQ(RefShop::GetRef(2)->UnLockType, UnLockType::Gold);
  EXPECT_EQ(RefSign::GetRef(1)->Day, 1);
  EXPECT_EQ(RefTask::GetRef(1)->TaskType, TaskType::SignInDay);
  // Checked before the misses, so a key that is found is known to log nothing.
  EXPECT_EQ(log_.CountLevel(LogLevel::Error), 0);

  // A key without a row gives null and one error that names the class and the key, so callers must
  // check the pointer.
  EXPECT_EQ(RefShop::GetRef(99), nullptr);
  EXPECT_EQ(RefSign::GetRef(-1), nullptr);
  EXPECT_EQ(RefTask::GetRef(0), nullptr);
  EXPECT_TRUE(log_.Has(LogLevel::Error, "error RefShop key:99"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "error RefSign key:-1"));
  EXPECT_TRUE(log_.Has(LogLevel::Error, "error RefTask key:0"));
}

TEST_F(RefDataMgrLoad, RoutineLoadWaitsForALateCallback) {
  RefDataMgr::TableCallback late;
  // Keeps the callback without calling it, so that the answer can come later, by hand.
  RefDataMgr::tableRequest = [&late](const std::string&, const RefDataMgr::TableCallback& cb) {
    late = cb;
  };
  // Start already runs the routine up to its wait: the request is out and counted before any tick.
  const engine::RoutineHandle routine =
      engine::Routines::Start(RefDataMgr::Co_LoadGeneric(RefTask::cacheMap));
  EXPECT_TRUE(engine::Routines::IsRunning(routine));
  EXPECT_EQ(RefDataMgr::pendings, 1);
  // The start line belongs to the loading, not to the request, so it is absent while the answer is
  // awaited.
  EXPECT_FALSE(log_.HasPart(LogLevel::Info, "start"));

  const engine::TextAsset asset{"task", "tasks\nTaskId\tTaskType\tCondition\n1\tBestScore\t10\n"};
  // The answer settles the pending count at once, but the routine itself ends only when it is next
  // ticked.
  late(&asset);
  EXPECT_EQ(RefDataMgr::pendings, 0);
  // Time moves on first, then the routines tick, as in a frame; one such step is enough to finish.
  engine::Time::BeginFrame(0.02f, 0.02f);
  engine::Routines::Tick();
  EXPECT_FALSE(engine::Routines::IsRunning(routine));
  EXPECT_EQ(RefTask::cacheMap.Find(1)->Condition, 10);
}

}  // namespace
