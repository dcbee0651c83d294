// The shop's detail panel.
#include "game/ui/ItemInfoView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/meta/ItemLook.h"
#include "game/meta/ShopItemInfo.h"

// Shows one shop item in a panel and lets the player try to unlock it there. OpenInfo stores the
// item, shows the panel and fills it, while Refresh rewrites the parts that can change while it is
// up. The item is a raw pointer that stays set after the panel hides, so it must outlive its use
// here, and isOpen, not the pointer, tells whether the panel is up.
ItemInfoView::ItemInfoView(engine::SceneObject* _go) : go(_go) {
  txtDesc = Util::GetChildControl<engine::Text>(_go, "Message/info");
  txtProgress = Util::GetChildControl<engine::Text>(_go, "Message/process");
  txtTitle = Util::GetChildControl<engine::Text>(_go, "Message/title");
  btnClose = Util::GetChildControl<engine::Button>(_go, "Button/btnOK");
  btnUnLock = Util::GetChildControl<engine::Button>(_go, "Button/btnUnlock");
  if (btnClose) btnClose->onClick.Add(this, &ItemInfoView::OnCloseClick);
  if (btnUnLock) btnUnLock->onClick.Add(this, &ItemInfoView::OnUnLockClick);
  if (_go) _go->SetActive(false);
}

void ItemInfoView::OpenInfo(ShopItemInfo* _itemInfo) {
  itemInfo = _itemInfo;
  engine::SceneObject* panel = go.Get();
  if (panel == nullptr || _itemInfo == nullptr) return;
  // Has to come before Refresh, which returns early while the panel is inactive and would leave
  // the progress and button of the previous item.
  panel->SetActive(true);
  if (txtTitle) txtTitle->SetText(ItemLook::Of(_itemInfo->refShop.ItemId).name);
  if (txtDesc) txtDesc->SetText(_itemInfo->GetDesc());
  Refresh();
}

void ItemInfoView::Refresh() {
  if (itemInfo == nullptr || !isOpen()) return;
  if (txtProgress) {
    const std::string progress = itemInfo->GetProgress();
    const std::string unit = itemInfo->ProgressUnit();
    // "3/5" with the unit "days" reads "3/5 days"; if either part is empty, the progress stands
    // alone without a trailing space.
    txtProgress->SetText(progress.empty() || unit.empty() ? progress : progress + " " + unit);
  }
  if (btnUnLock) btnUnLock->gameObject().SetActive(itemInfo->itemState == ShopItemState::Lock);
}

void ItemInfoView::OnUnLockClick() {
  if (itemInfo == nullptr) return;
  if (itemInfo->TryUnLockItem() == UnLockItemResult::Success) {
    SoundMgr::Play(SoundNames::Purchase);
    if (engine::SceneObject* panel = go.Get()) panel->SetActive(false);
    return;
  }
  SoundMgr::Play(SoundNames::Refused);
  Refresh();
}

void ItemInfoView::OnCloseClick() {
  engine::SceneObject* panel = go.Get();
  // A click on a panel that is already hidden plays no sound.
  if (panel == nullptr || !panel->activeSelf()) return;
  SoundMgr::Play(SoundNames::Tap);
  panel->SetActive(false);
}

bool ItemInfoView::isOpen() const {
  const engine::SceneObject* panel = go.Get();
  return panel != nullptr && panel->activeSelf();
}
