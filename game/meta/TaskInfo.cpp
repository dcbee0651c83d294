// One task: watches its counter and completes, once and for ever, when the counter reaches its condition.
#include "game/meta/TaskInfo.h"

#include <string>

#include "game/core/Send.h"
#include "game/data/LocalSave.h"

TaskInfo::TaskInfo(const RefTask& _refTask) : refTask(_refTask) { Refresh(); }

void TaskInfo::Refresh() {
  // Complete is for good, even when the flag could not be saved: reading it back as Doing would
  // complete the task again, and again.
  if (taskState != TaskState::Complete) {
    taskState = LocalSave::GetBool(TASK_COMPLETE + std::to_string(refTask.TaskId), false) ? TaskState::Complete
                                                                                          : TaskState::Doing;
  }
  SetCurValue(LocalSave::GetInt(refTask.TaskType, 0));
}

void TaskInfo::SetCurValue(int32_t value) {
  m_curValue = value;
  // A completed task ignores later counters: lowering one never reverts it.
  if (taskState == TaskState::Doing && value >= refTask.Condition) CompleteTask();
}

void TaskInfo::CompleteTask() {
  taskState = TaskState::Complete;
  LocalSave::SetBool(TASK_COMPLETE + std::to_string(refTask.TaskId), true);
  Refresh();
  Send::SendMsg(SendType::TaskComplete, {refTask.TaskId});
}
