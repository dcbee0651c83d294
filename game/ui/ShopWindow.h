// The shop: every item of the shop table as a card in a grid, in its look and state. A tap wears an
// unlocked item; a locked one opens the detail panel with its unlock button.
#pragma once

#include <memory>
#include <vector>

#include "game/core/MsgArgs.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/ItemInfoView.h"
#include "game/ui/ShopItemView.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class ShopItemInfo;

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
 public:
  std::vector<std::unique_ptr<ShopItemView>> itemProxyList;
  engine::Transform* transListParent = nullptr;
  engine::Button* btnClose = nullptr;
  std::unique_ptr<ItemInfoView> infoView;

  // The card template ("ShopItem" under assets/ui/Prefab) and the grid it is laid out in.
  static constexpr const char* kItemPrefab = "ShopItem";
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 300.0f;
  static constexpr float kCellHeight = 350.0f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  void RefreshList();
  void OpenInfo(ShopItemInfo* info);
  void OnUseItemChange(const MsgArgs& objs);
  void OnUnLockItem(const MsgArgs& objs);
  // Gold or a counter changed while the shop is open: the cards' and the panel's progress follow.
  void OnProgressChange(const MsgArgs& objs);
  void OnCloseClick();
};
