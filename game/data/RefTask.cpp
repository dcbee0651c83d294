// A row of the task table: the counter a task watches and the value that completes it.
#include "game/data/RefTask.h"

#include <string>

#include "engine/core/Log.h"

OrderedMap<int32_t, RefTask> RefTask::cacheMap;

void RefTask::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  TaskId = GetInt("TaskId");
  TaskType = GetEnum<::TaskType>("TaskType");
  Condition = GetInt("Condition");
}

const RefTask* RefTask::GetRef(int32_t taskId) {
  const RefTask* ref = cacheMap.Find(taskId);
  if (ref == nullptr) engine::Log::Error("error RefTask key:" + std::to_string(taskId));
  return ref;
}
