// One task: watches its counter and completes, once and for ever, when the counter reaches its condition.
#pragma once

#include <cstdint>

#include "game/data/RefTask.h"
#include "game/data/SaveKeys.h"
#include "game/meta/TaskState.h"

class TaskInfo {
 public:
  // Prefix of the completion flag, followed by the task id.
  static constexpr const char* TASK_COMPLETE = SaveKeys::TASK_COMPLETE;

  // Reads its state at once: a task whose counter already meets its condition completes here.
  explicit TaskInfo(const RefTask& _refTask);

  // Re-reads the completion flag of a task not yet complete, then the counter (through CurValue,
  // which may complete the task).
  void Refresh();
  int32_t CurValue() const { return m_curValue; }
  void SetCurValue(int32_t value);
  // Flags the task complete for good and announces TaskComplete [TaskId].
  void CompleteTask();

  RefTask refTask;
  TaskState taskState = TaskState::Doing;

 private:
  int32_t m_curValue = 0;
};
