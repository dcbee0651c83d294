// The shop window.
#include "game/ui/ShopWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/core/Util.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/meta/ShopMgr.h"

// Lays the shop's items out as a grid of cards and keeps them current while the window is open.
// InitCtrl must come first, since RefreshList needs the list parent it finds. Opening fills the
// grid, and the messages subscribed to in InitMsg lead back to RefreshList. Cards are matched to
// items by index, created when first needed and refilled after that.
void ShopWindow::InitCtrl() {
  transListParent = Util::GetChildControl<engine::Transform>(&gameObject(), "Panel/items");
  btnClose = Util::GetChildControl<engine::Button>(&gameObject(), "btnClose");
  infoView = std::make_unique<ItemInfoView>(Util::GetChildControl<engine::SceneObject>(&gameObject(), "InfoPanel"));
}

void ShopWindow::OnPreOpen() {
  // The detail panel starts closed, so OpenInfo has to be called after the window has opened.
  if (infoView) infoView->OnCloseClick();
  RefreshList();
}

void ShopWindow::OnPreClose() {
  // Everything the shop showed as wearable has now been seen, also what was unlocked during the visit;
  // the cards kept their "new" marks for the visit itself.
  if (infoView) infoView->OnCloseClick();
  for (const auto& item : ShopMgr::Instance().itemInfoList) {
    // Locked items are skipped, so an item is not marked as seen before it can be worn.
    if (item->itemState != ShopItemState::Lock) item->MarkSeen();
  }
}

void ShopWindow::InitMsg() {
  if (btnClose) btnClose->onClick.Add(this, &ShopWindow::OnCloseClick);
  messages.Add(SendType::UseItemChange, BroadcastCallBack::Bind(this, &ShopWindow::OnUseItemChange));
  messages.Add(SendType::UnLockItemSuccess, BroadcastCallBack::Bind(this, &ShopWindow::OnUnLockItem));
  messages.Add(SendType::GoldChange, BroadcastCallBack::Bind(this, &ShopWindow::OnProgressChange));
  messages.Add(SendType::TaskValueChange, BroadcastCallBack::Bind(this, &ShopWindow::OnProgressChange));
}

void ShopWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(this, &ShopWindow::OnCloseClick);
}

void ShopWindow::OnUseItemChange(const MsgArgs&) { RefreshList(); }

void ShopWindow::OnUnLockItem(const MsgArgs&) { RefreshList(); }

void ShopWindow::OnProgressChange(const MsgArgs&) {
  RefreshList();
  if (infoView) infoView->Refresh();
}

void ShopWindow::OnCloseClick() {
  SoundMgr::Play(SoundNames::Tap);
  WindowMgr::Instance().CloseWindow<ShopWindow>();
}

void ShopWindow::OpenInfo(ShopItemInfo* info) {
  if (infoView) infoView->OpenInfo(info);
}

void ShopWindow::RefreshList() {
  const auto& items = ShopMgr::Instance().itemInfoList;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i >= itemProxyList.size()) {
      auto prefab = LocalAssetMgr::Instance().Load_UIPrefab(kItemPrefab);
      // The cards made so far stay, and the next refresh tries again from this index.
      if (!prefab || transListParent == nullptr) return;  // the loader has logged the path
      engine::SceneObject* go = prefab->Instantiate(transListParent);
      go->SetLayer(gameObject().layer());
      if (auto* rect = go->GetComponent<engine::UIRect>()) {
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Columns are centred on x = 0 and rows go downwards: with three columns 300 wide, item 4
        // is column 1, row 1 and lands at (0, -350).
        rect->SetAnchoredPosition({(static_cast<float>(col) - (kColumns - 1) * 0.5f) * kCellWidth,
                                   -static_cast<float>(row) * kCellHeight});
      }
      itemProxyList.push_back(std::make_unique<ShopItemView>(go));
    }
    itemProxyList[i]->SetData(items[i].get());
  }
  // Cards beyond the last item are hidden and kept for reuse.
  for (size_t i = items.size(); i < itemProxyList.size(); ++i) itemProxyList[i]->ClearData();
}
