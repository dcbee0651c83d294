// The shop: its items, unlock requests and task unlocks, and the item in use.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"
#include "game/data/SaveKeys.h"
#include "game/meta/ShopItemInfo.h"

class ShopMgr : public Singleton<ShopMgr> {
 public:
  static constexpr const char* USE_ITEM_ID = SaveKeys::USE_ITEM_ID;

  // Builds the items from the shop table, unlocks the items of tasks already done, then listens
  // for unlock requests and completed tasks.
  void Init();
  void Clear();
  void InitList();
  // Handler of TryUnLockItem [item id].
  void OnUnLockItem(const MsgArgs& objs);
  // Checks the condition again and unlocks; an unknown id or an unmet condition is logged.
  void TryUnLockItem(int32_t itemId);
  // The first item with that id, or null.
  ShopItemInfo* GetItemInfo(int32_t itemId) const;
  // Handler of TaskComplete [task id]: unlocks every item that this task unlocks, in list order.
  void OnTaskComplete(const MsgArgs& objs);
  bool HasNewItem() const;

  int32_t UseItemId() const;
  // Stores the item in use, recomputes every item's state and announces UseItemChange [id]. The
  // item given up is flagged unlocked if it was not (the starter item), so it stays CanUse.
  void SetUseItemId(int32_t value);

  // In the shop table's order; held by pointer so items keep their addresses.
  std::vector<std::unique_ptr<ShopItemInfo>> itemInfoList;

 private:
  friend class Singleton<ShopMgr>;
  Subscriptions messages_;
  // A task's flag and its item's flag are two writes; a game stopped between them leaves the task
  // done and the item locked. Writing the missing unlock at start-up heals that pair.
  void UnLockItemsOfCompletedTasks();
  ShopMgr() = default;
};
