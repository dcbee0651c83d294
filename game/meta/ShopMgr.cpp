// The shop: its items, unlock requests and task unlocks, and the item in use.
#include "game/meta/ShopMgr.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/BroadcastCallBack.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/data/LocalSave.h"

void ShopMgr::Init() {
  InitList();
  UnLockItemsOfCompletedTasks();
  messages_.Add(SendType::TryUnLockItem, BroadcastCallBack::Bind(this, &ShopMgr::OnUnLockItem));
  messages_.Add(SendType::TaskComplete, BroadcastCallBack::Bind(this, &ShopMgr::OnTaskComplete));
}

void ShopMgr::Clear() { messages_.Clear(); }

void ShopMgr::InitList() {
  itemInfoList.clear();
  for (const auto& [itemId, ref] : RefShop::cacheMap) itemInfoList.push_back(std::make_unique<ShopItemInfo>(ref));
}

void ShopMgr::UnLockItemsOfCompletedTasks() {
  for (size_t i = 0; i < itemInfoList.size(); ++i) {
    ShopItemInfo& info = *itemInfoList[i];
    if (info.refShop.UnLockType != UnLockType::Task) continue;
    // The tasks are built after the shop, so the task's own saved flag is what tells.
    const bool taskDone = LocalSave::GetBool(SaveKeys::TASK_COMPLETE + std::to_string(info.refShop.Param), false);
    if (taskDone && !LocalSave::GetBool(ShopItemInfo::UNLOCK_KEY + std::to_string(info.refShop.ItemId), false)) {
      info.UnLock();
    }
  }
}

void ShopMgr::OnUnLockItem(const MsgArgs& objs) { TryUnLockItem(MsgArg<int32_t>(objs, 0)); }

void ShopMgr::TryUnLockItem(int32_t itemId) {
  ShopItemInfo* info = GetItemInfo(itemId);
  if (info == nullptr) {
    engine::Log::Error("iteminfo is null:" + std::to_string(itemId));
    return;
  }
  if (!info->CanUnLock()) {
    engine::Log::Error("Condition is Fail:" + std::to_string(itemId));
    return;
  }
  info->UnLock();
}

ShopItemInfo* ShopMgr::GetItemInfo(int32_t itemId) const {
  for (const auto& info : itemInfoList) {
    if (info->refShop.ItemId == itemId) return info.get();
  }
  return nullptr;
}

void ShopMgr::OnTaskComplete(const MsgArgs& objs) {
  const int32_t taskId = MsgArg<int32_t>(objs, 0);
  // The state is not checked: an item already unlocked is flagged and announced again.
  for (size_t i = 0; i < itemInfoList.size(); ++i) {
    ShopItemInfo& info = *itemInfoList[i];
    if (info.refShop.UnLockType == UnLockType::Task && info.refShop.Param == taskId) info.UnLock();
  }
}

bool ShopMgr::HasNewItem() const {
  for (const auto& info : itemInfoList) {
    if (info->HasNewItem()) return true;
  }
  return false;
}

int32_t ShopMgr::UseItemId() const { return LocalSave::GetInt(USE_ITEM_ID, 0); }

void ShopMgr::SetUseItemId(int32_t value) {
  // The item given up was the player's, even the starter item that was in use without ever
  // being unlocked: flag it so it can never drop back to Lock.
  if (ShopItemInfo* previous = GetItemInfo(UseItemId()); previous && previous->refShop.ItemId != value) {
    const std::string key = ShopItemInfo::UNLOCK_KEY + std::to_string(previous->refShop.ItemId);
    if (!LocalSave::GetBool(key, false)) LocalSave::SetBool(key, true);
  }
  LocalSave::SetInt(USE_ITEM_ID, value);
  // The item given up goes back to CanUse before anyone hears of the change.
  for (const auto& info : itemInfoList) info->Refresh();
  Send::SendMsg(SendType::UseItemChange, {value});
}
