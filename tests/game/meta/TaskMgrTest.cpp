// Tasks: completing from their counters at start-up and on change, once and for ever.
#include "game/meta/TaskMgr.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalSave.h"
#include "game/economy/BusRecorder.h"
#include "game/meta/MetaTables.h"
#include "helpers/RefusingSave.h"
#include "helpers/TempFolder.h"

namespace {

using engine::LogLevel;
using testing_support::AddTask;
using testing_support::BusRecorder;

// SetUp leaves out Init on purpose of order: completing tasks during start-up is itself under
// test, so each test first fills the table and the counters and then calls Init.
class TaskMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    testing_support::ClearMetaTables();
  }
  void TearDown() override { TaskMgr::Instance().Clear(); }

  // Keeps the ids in the order they were announced and skips other message types, so the recorder
  // may listen to more than TaskComplete.
  static std::vector<int32_t> CompletedIds(const BusRecorder& bus) {
    std::vector<int32_t> ids;
    for (const auto& r : bus.received()) {
      if (r.type == SendType::TaskComplete) ids.push_back(MsgArg<int32_t>(r.args, 0));
    }
    return ids;
  }
  // Dereferences the result unchecked. GetTaskInfo returns null for an unknown id, so pass one
  // that is in the table.
  static TaskState StateOf(int32_t id) { return TaskMgr::Instance().GetTaskInfo(id)->taskState; }
};

TEST_F(TaskMgrTest, TasksWhoseCounterIsAlreadyMetCompleteDuringStartUp) {
  AddTask(1, TaskType::Nothing, 0);  // a condition of 0 is met by the absent counter
  AddTask(2, TaskType::SignInDay, 1);
  AddTask(3, TaskType::SignInDay, 3);
  AddTask(4, TaskType::SignInDay, 5);
  AddTask(5, TaskType::BestScore, 1000);
  // One counter serves every task of its type. 3 meets the conditions 1 and 3, since an equal
  // value is enough, but not 5.
  LocalSave::SetInt(TaskType::SignInDay, 3);
  // Created before Init, because the completions are announced while Init runs.
  BusRecorder bus({SendType::TaskComplete});

  TaskMgr::Instance().Init();

  EXPECT_EQ(CompletedIds(bus), (std::vector<int32_t>{1, 2, 3}));
  for (int32_t id : {1, 2, 3}) {
    EXPECT_EQ(StateOf(id), TaskState::Complete) << id;
    EXPECT_TRUE(LocalSave::GetBool("TaskComplete" + std::to_string(id), false)) << id;
  }
  EXPECT_EQ(StateOf(4), TaskState::Doing);
  EXPECT_EQ(StateOf(5), TaskState::Doing);
  EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(4)->CurValue(), 3);
}

TEST_F(TaskMgrTest, ACounterCompletesOnlyTheTasksItReaches) {
  AddTask(10, TaskType::GameTimes, 3);
  AddTask(11, TaskType::GameTimes, 7);
  AddTask(12, TaskType::ReliveTimes, 1);
  TaskMgr::Instance().Init();
  BusRecorder bus({SendType::TaskComplete});

  // The number is the new total and not an amount to add: 5 is stored as 5. It reaches the
  // condition 3 of task 10 but not the 7 of task 11.
  TaskMgr::Instance().TaskValueChange(TaskType::GameTimes, 5);
  EXPECT_EQ(LocalSave::GetInt("GameTimes", 0), 5);
  EXPECT_EQ(CompletedIds(bus), std::vector<int32_t>{10});
  EXPECT_EQ(StateOf(11), TaskState::Doing);
  EXPECT_EQ(StateOf(12), TaskState::Doing) << "another type's task is not touched";

  TaskMgr::Instance().TaskValueChange(TaskType::GameTimes, 7);
  EXPECT_EQ(CompletedIds(bus), (std::vector<int32_t>{10, 11})) << "a completed task is not announced again";
}

TEST_F(TaskMgrTest, ACompletedTaskNeverReverts) {
  AddTask(1, TaskType::GradeNum, 2);
  TaskMgr::Instance().Init();
  TaskMgr::Instance().TaskValueChange(TaskType::GradeNum, 2);
  ASSERT_EQ(StateOf(1), TaskState::Complete);

  BusRecorder bus({SendType::TaskComplete});
  // Drops the counter below the condition of 2. The state stays, while CurValue, read from the
  // counter, goes to 0.
  TaskMgr::Instance().TaskValueChange(TaskType::GradeNum, 0);
  EXPECT_EQ(StateOf(1), TaskState::Complete);
  EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(1)->CurValue(), 0) << "the value still follows the counter";

  // The next start reads the flag, not the counter.
  TaskMgr::Instance().InitList();
  EXPECT_EQ(StateOf(1), TaskState::Complete);
  // Covers both steps above: neither the lower counter nor loading a finished task from its flag
  // announces it again.
  EXPECT_TRUE(bus.received().empty());
  EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));
}

TEST_F(TaskMgrTest, UnknownTaskIdIsLoggedAndAnswersNotComplete) {
  AddTask(1, TaskType::SignInDay, 1);
  TaskMgr::Instance().Init();
  engine::LogCapture log;
  EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(99), nullptr);
  // An unknown id answers false, the same as an unfinished task. The log line is what tells the
  // two apart.
  EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(99));
  EXPECT_TRUE(log.Has(LogLevel::Error, "taskinfo is null:99"));
}

TEST_F(TaskMgrTest, ValueChangeWithAnotherArgumentTypeIsAProgrammingError) {
  TaskMgr::Instance().Init();
  // The message must begin with a TaskType, and an int32_t is not converted to one. The exception
  // passes through SendMsg to the sender. Init has to run first so that the manager is there to
  // read the argument.
  EXPECT_THROW(Send::SendMsg(SendType::TaskValueChange, {int32_t{1}}), std::invalid_argument);
}

// A save that refuses writes cannot keep the flag, but the task is still complete for this run:
// it is announced once and nothing comes back to complete it again.
TEST_F(TaskMgrTest, ACompletionThatCannotBeSavedHappensOnce) {
  testing_support::TempFolder folder;
  // The counter of 3 is put in while the save is created, since nothing can be written once it
  // refuses.
  auto store = testing_support::OpenSaveThatRefusesWrites(
      folder.path(), "INSERT INTO prefs(key, kind, value) VALUES('SignInDay', 'int', 3);");
  // A null store means the save could not be prepared on this machine, so the test is skipped and
  // not failed.
  if (!store) GTEST_SKIP() << "sqlite3 shell not installed";
  engine::Prefs::Use(std::move(store));
  AddTask(1, TaskType::SignInDay, 1);
  AddTask(2, TaskType::SignInDay, 3);
  engine::LogCapture log;
  BusRecorder bus({SendType::TaskComplete});

  TaskMgr::Instance().Init();
  // A second chance to complete: both tasks are met by 4 as well, but their flags never reached
  // the store. The state held in memory has to stop a repeat.
  TaskMgr::Instance().TaskValueChange(TaskType::SignInDay, 4);

  EXPECT_EQ(CompletedIds(bus), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(StateOf(1), TaskState::Complete);
  EXPECT_EQ(StateOf(2), TaskState::Complete);
  // Three keys: the two completion flags during Init, then the counter in TaskValueChange.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 3) << "one line per key that could not be written";
  // Lets go of the refusing store while its temporary folder still exists; the folder object is
  // destroyed when the test returns.
  engine::Prefs::Reset();
}

}  // namespace
