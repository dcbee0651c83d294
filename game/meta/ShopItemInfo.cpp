// One shop item: its row of the shop table, its state, its unlock condition and its texts.
#include "game/meta/ShopItemInfo.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/Send.h"
#include "game/data/LocalSave.h"
#include "game/data/RefTask.h"
#include "game/economy/CurrencyMgr.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/TaskMgr.h"

namespace {

// The designers' text with {0} filled in. A text the formatter cannot read (a stray brace) is
// logged and shown as written, so one bad row never stops the shop.
std::string FormatDesc(const std::string& desc, int32_t value) {
  try {
    return fmt::format(fmt::runtime(desc), value);
  } catch (const fmt::format_error& e) {
    engine::Log::Error("shop text \"" + desc + "\" cannot be filled in: " + e.what());
    return desc;
  }
}

std::string ProgressText(bool canUnLock, int32_t have, int32_t need) {
  if (canUnLock) return fmt::format("<color=#00FF00>{0}</color>/{1}", have, need);
  return fmt::format("<color=#FF0000>{0}</color>/{1}", have, need);
}

void LogUndefinedType(UnLockType type) { engine::Log::Error("not define type:" + EnumName(type)); }

}  // namespace

ShopItemInfo::ShopItemInfo(const RefShop& _refShop) : refShop(_refShop) { Refresh(); }

void ShopItemInfo::Refresh() {
  itemState = LocalSave::GetBool(UNLOCK_KEY + std::to_string(refShop.ItemId), false) ? ShopItemState::CanUse
                                                                                      : ShopItemState::Lock;
  // The item in use counts as in use even if its unlocked flag was never set (item 0 on a fresh install).
  if (ShopMgr::Instance().UseItemId() == refShop.ItemId) itemState = ShopItemState::InUse;
}

void ShopItemInfo::UnLock() {
  LocalSave::SetBool(UNLOCK_KEY + std::to_string(refShop.ItemId), true);
  Refresh();
  Send::SendMsg(SendType::UnLockItemSuccess, {itemState});
}

bool ShopItemInfo::HasNewItem() const {
  return itemState == ShopItemState::CanUse &&
         LocalSave::GetBool(NEW_ITEM_KEY + std::to_string(refShop.ItemId), true);
}

void ShopItemInfo::MarkSeen() {
  const std::string key = NEW_ITEM_KEY + std::to_string(refShop.ItemId);
  if (LocalSave::GetBool(key, true)) LocalSave::SetBool(key, false);
}

bool ShopItemInfo::CanUnLock() const {
  switch (refShop.UnLockType) {
    case UnLockType::None:
      return true;
    case UnLockType::Gold:
      return CurrencyMgr::Instance().Gold() >= refShop.Param;
    case UnLockType::Task:
      return TaskMgr::Instance().TaskHasComplete(refShop.Param);
  }
  LogUndefinedType(refShop.UnLockType);
  return false;
}

UnLockItemResult ShopItemInfo::TryUnLockItem() const {
  if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
  if (!CanUnLock()) return UnLockItemResult::Fail;
  // The shop manager checks again and unlocks before this returns.
  Send::SendMsg(SendType::TryUnLockItem, {refShop.ItemId});
  return UnLockItemResult::Success;
}

std::string ShopItemInfo::GetDesc() const {
  switch (refShop.UnLockType) {
    case UnLockType::None:
      return refShop.Desc;
    case UnLockType::Gold:
      return FormatDesc(refShop.Desc, refShop.Param);
    case UnLockType::Task:
      // A task missing from the task table has no condition to show: the error is logged by
      // GetRef and the text stays empty, as the progress text does.
      if (const RefTask* task = RefTask::GetRef(refShop.Param)) return FormatDesc(refShop.Desc, task->Condition);
      return "";
  }
  LogUndefinedType(refShop.UnLockType);
  return "";
}

std::string ShopItemInfo::ProgressUnit() const {
  switch (refShop.UnLockType) {
    case UnLockType::Gold:
      return "gold";
    case UnLockType::Task: {
      const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(refShop.Param);
      if (task == nullptr) return "";
      switch (task->refTask.TaskType) {
        case TaskType::SignInDay: return "days";
        case TaskType::GradeNum: return "grades";
        case TaskType::BestScore: return "points";
        case TaskType::GameTimes: return "games";
        case TaskType::ReliveTimes: return "revives";
        case TaskType::Nothing: break;
      }
      return "";
    }
    default:
      return "";
  }
}

std::string ShopItemInfo::GetProgress() const {
  switch (refShop.UnLockType) {
    case UnLockType::None:
      return "";
    case UnLockType::Gold: {
      const bool canUnLock = CanUnLock();
      return ProgressText(canUnLock, CurrencyMgr::Instance().Gold(), refShop.Param);
    }
    case UnLockType::Task: {
      const bool canUnLock = CanUnLock();
      const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(refShop.Param);
      if (task == nullptr) {
        engine::Log::Error("taskinfo is null:" + std::to_string(refShop.Param));
        return "";
      }
      return ProgressText(canUnLock, task->CurValue(), task->refTask.Condition);
    }
  }
  LogUndefinedType(refShop.UnLockType);
  return "";
}
