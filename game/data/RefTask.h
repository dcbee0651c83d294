// A row of the task table: the counter a task watches and the value that completes it.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/TypeName.h"
#include "game/data/OrderedMap.h"
#include "game/data/RefBase.h"
#include "game/meta/TaskType.h"

class RefTask : public RefBase {
 public:
  // Every task row by TaskId, in table order.
  static OrderedMap<int32_t, RefTask> cacheMap;

  int32_t TaskId = 0;
  ::TaskType TaskType = ::TaskType::Nothing;
  // The counter value that completes the task.
  int32_t Condition = 0;

  std::string_view GetFirstKeyName() const override { return "TaskId"; }
  std::string_view GetClassName() const override { return TypeName<RefTask>(); }
  void LoadByLine(const TableRow& _value, int _line) override;

  // The row, or none after logging the missing key.
  static const RefTask* GetRef(int32_t taskId);
};
