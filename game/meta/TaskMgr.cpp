// The tasks of the task table and the counters that complete them.
#include "game/meta/TaskMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/BroadcastCallBack.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/data/LocalSave.h"

void TaskMgr::Init() {
  InitList();
  messages_.Add(SendType::TaskValueChange, BroadcastCallBack::Bind(this, &TaskMgr::OnTaskValueChange));
}

void TaskMgr::Clear() { messages_.Clear(); }

void TaskMgr::InitList() {
  taskInfoList.clear();
  for (const auto& [taskId, ref] : RefTask::cacheMap) {
    // Built before it joins the list, so a task completing here is not yet found by id.
    auto info = std::make_unique<TaskInfo>(ref);
    taskInfoList.push_back(std::move(info));
  }
}

void TaskMgr::OnTaskValueChange(const MsgArgs& objs) {
  const TaskType type = MsgArg<TaskType>(objs, 0);
  // By index: a TaskComplete listener that rebuilds the list cannot leave an iterator dangling.
  for (size_t i = 0; i < taskInfoList.size(); ++i) {
    if (taskInfoList[i]->refTask.TaskType == type) taskInfoList[i]->Refresh();
  }
}

void TaskMgr::TaskValueChange(TaskType taskType, int32_t value) {
  LocalSave::SetInt(taskType, value);
  Send::SendMsg(SendType::TaskValueChange, {taskType});
}

TaskInfo* TaskMgr::GetTaskInfo(int32_t taskId) const {
  for (const auto& info : taskInfoList) {
    if (info->refTask.TaskId == taskId) return info.get();
  }
  return nullptr;
}

bool TaskMgr::TaskHasComplete(int32_t taskId) const {
  if (const TaskInfo* info = GetTaskInfo(taskId)) return info->taskState == TaskState::Complete;
  engine::Log::Error("taskinfo is null:" + std::to_string(taskId));
  return false;
}
