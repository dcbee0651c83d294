// One shop item: its row of the shop table, its state, its unlock condition and its texts.
#pragma once

#include <string>

#include "game/data/RefShop.h"
#include "game/data/SaveKeys.h"
#include "game/meta/ShopItemState.h"
#include "game/meta/UnLockItemResult.h"

class ShopItemInfo {
 public:
  // Prefix of the per-item unlocked flag, followed by the item id.
  static constexpr const char* UNLOCK_KEY = SaveKeys::UNLOCK_ITEM_ID;
  // Prefix of the per-item "not seen yet" flag (read with default true; the shop clears it once shown).
  static constexpr const char* NEW_ITEM_KEY = SaveKeys::NEW_ITEM_ID;

  explicit ShopItemInfo(const RefShop& _refShop);

  // CanUse when unlocked, else Lock; InUse whenever it is the item in use.
  void Refresh();
  // Flags the item unlocked, refreshes it and announces UnLockItemSuccess [state].
  void UnLock();
  bool HasNewItem() const;
  // The shop has shown the item unlocked: it is no longer new.
  void MarkSeen();
  // None: always; Gold: gold at least Param (nothing is spent); Task: that task is complete.
  bool CanUnLock() const;
  // The detail panel's request: asks the shop manager to unlock when locked and the condition holds.
  UnLockItemResult TryUnLockItem() const;
  // The row's text with its condition number filled in.
  std::string GetDesc() const;
  // "<color=#00FF00>have</color>/need" when the item can be unlocked now, red (#FF0000) otherwise.
  std::string GetProgress() const;
  // What the progress counts, to show after it: "gold", "days" (of daily sign-ins), "points"...;
  // empty for an item that is free.
  std::string ProgressUnit() const;

  RefShop refShop;
  ShopItemState itemState = ShopItemState::Lock;
};
