// The tasks of the task table and the counters that complete them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"
#include "game/meta/TaskInfo.h"
#include "game/meta/TaskType.h"

class TaskMgr : public Singleton<TaskMgr> {
 public:
  // Builds the tasks (some may complete at once), then listens for counter changes.
  void Init();
  void Clear();
  void InitList();
  // Handler of TaskValueChange [TaskType]: every task of that type re-reads its counter.
  void OnTaskValueChange(const MsgArgs& objs);
  // Stores a counter under its type's name and announces it.
  void TaskValueChange(TaskType taskType, int32_t value);
  // The first task with that id, or null.
  TaskInfo* GetTaskInfo(int32_t taskId) const;
  // False, with an error logged, for an id that no task has.
  bool TaskHasComplete(int32_t taskId) const;

  // In the task table's order; held by pointer so a task keeps its address while the list grows.
  std::vector<std::unique_ptr<TaskInfo>> taskInfoList;

 private:
  friend class Singleton<TaskMgr>;
  Subscriptions messages_;
  TaskMgr() = default;
};
