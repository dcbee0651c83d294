// Small task, shop and sign-in tables that a meta-progression test writes for itself.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/RefShop.h"
#include "game/data/RefSign.h"
#include "game/data/RefTask.h"

namespace testing_support {

// The tables are static and shared by all tests in the process. Clear them before adding rows, or
// rows from an earlier test remain.
inline void ClearMetaTables() {
  RefTask::cacheMap.Clear();
  RefShop::cacheMap.Clear();
  RefSign::cacheMap.Clear();
}

// Adding an id a second time replaces the earlier row.
inline void AddTask(int32_t id, TaskType type, int32_t condition) {
  RefTask task;
  task.TaskId = id;
  task.TaskType = type;
  task.Condition = condition;
  RefTask::cacheMap.InsertOrAssign(id, task);
}

// param depends on the type: the gold needed for a Gold item, the id of a task for a Task item. A
// {0} in desc is where the shop puts the number needed.
inline void AddShopItem(int32_t id, UnLockType type, int32_t param, std::string desc = {}) {
  RefShop item;
  item.ItemId = id;
  item.UnLockType = type;
  item.Param = param;
  item.Desc = std::move(desc);
  RefShop::cacheMap.InsertOrAssign(id, item);
}

inline void AddSignDay(int32_t day, int32_t reward, RewardType type = RewardType::Coin) {
  RefSign sign;
  sign.Day = day;
  sign.RewardType = type;
  sign.RewardNum = reward;
  RefSign::cacheMap.InsertOrAssign(day, sign);
}

}  // namespace testing_support
