// A shop row.
#include "game/ui/ShopItemView.h"

#include "engine/core/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/meta/ItemLook.h"
#include "game/meta/ShopItemInfo.h"
#include "game/meta/ShopMgr.h"
#include "game/ui/ShopWindow.h"

namespace {

// Paints one shop card from a ShopItemInfo and answers its tap. The constructor looks up the
// card's parts once; SetData then attaches an item and shows the card, and Refresh repaints it
// from the item's current state. ClearData detaches the item and hides the card, so that it can be
// filled again later. Painting and tapping share the one item pointer and do nothing while it is
// null. A colour that does not parse comes out white.
engine::Color Hex(const char* hex) { return engine::Color::FromHex(hex).value_or(engine::Color::White()); }

}  // namespace

// The paths are relative to the card's root and must match the prefab. A part that is not found
// stays null, so each later use checks its pointer first.
ShopItemView::ShopItemView(engine::SceneObject* _itemGo) : itemGo(_itemGo) {
  btnClick = _itemGo ? _itemGo->GetComponent<engine::Button>() : nullptr;
  imgBg_ = _itemGo ? _itemGo->GetComponent<engine::Image>() : nullptr;
  imgCoat_ = Util::GetChildControl<engine::Image>(_itemGo, "figure/imgCoat");
  imgHelmet_ = Util::GetChildControl<engine::Image>(_itemGo, "figure/imgHelmet");
  imgFace_ = Util::GetChildControl<engine::Image>(_itemGo, "figure/imgFace");
  imgShine_ = Util::GetChildControl<engine::Image>(_itemGo, "figure/imgShine");
  txtName_ = Util::GetChildControl<engine::Text>(_itemGo, "txtName");
  txtState_ = Util::GetChildControl<engine::Text>(_itemGo, "txtState");
  goLock_ = Util::GetChildControl<engine::SceneObject>(_itemGo, "imgLock");
  goNew_ = Util::GetChildControl<engine::SceneObject>(_itemGo, "imgNew");
  goInUse_ = Util::GetChildControl<engine::SceneObject>(_itemGo, "imgInUse");
  if (btnClick) btnClick->onClick.Add(this, &ShopItemView::OnClick);
}

void ShopItemView::SetData(ShopItemInfo* itemInfo) {
  shopItemInfo = itemInfo;
  if (engine::SceneObject* go = itemGo.Get()) go->SetActive(true);
  Refresh();
}

void ShopItemView::ClearData() {
  shopItemInfo = nullptr;
  if (engine::SceneObject* go = itemGo.Get()) go->SetActive(false);
}

void ShopItemView::Refresh() {
  const ShopItemInfo* info = shopItemInfo;
  if (info == nullptr) return;
  const ItemLook& look = ItemLook::Of(info->refShop.ItemId);
  const ShopItemState state = info->itemState;
  if (imgCoat_) imgCoat_->SetColor(Hex(look.swatchCoat));
  if (imgHelmet_) imgHelmet_->SetColor(Hex(look.swatchHelmet));
  if (imgFace_) imgFace_->SetColor(engine::Color::White());
  if (imgShine_) {
    imgShine_->SetColor(engine::Color::White());
    imgShine_->gameObject().SetActive(look.shine);
  }
  if (txtName_) txtName_->SetText(look.name);
  if (goLock_) goLock_->SetActive(state == ShopItemState::Lock);
  if (goInUse_) goInUse_->SetActive(state == ShopItemState::InUse);
  if (goNew_) goNew_->SetActive(info->HasNewItem());
  // The state picks the background: worn and locked have their own, and what remains, CanUse, gets
  // the plain card.
  if (imgBg_) imgBg_->SetSprite(state == ShopItemState::InUse ? "Atlas/UI/CardInUse" : state == ShopItemState::Lock ? "Atlas/UI/CardLock" : "Atlas/UI/Card");
  if (txtState_) {
    txtState_->SetColor(Hex(state == ShopItemState::InUse ? "#2FA84F" : state == ShopItemState::CanUse ? "#1F7FD6" : "#22324D"));
    switch (state) {
      case ShopItemState::InUse: txtState_->SetText("In use"); break;
      case ShopItemState::CanUse: txtState_->SetText("Wear"); break;
      default: {
        // A count of sign-ins says what it counts; gold numbers fill the card, the detail panel names them.
        std::string progress = info->GetProgress();
        const std::string unit = info->ProgressUnit();
        // An item without progress text reads "Free". Only a Task item gets its unit added:
        // progress "2/7" with unit "days" would read "2/7 days".
        if (progress.empty()) {
          progress = "Free";
        } else if (info->refShop.UnLockType == UnLockType::Task && !unit.empty()) {
          progress += " " + unit;
        }
        txtState_->SetText(progress);
        break;
      }
    }
  }
  // A locked figure is shown dimmed.
  const float alpha = state == ShopItemState::Lock ? 0.45f : 1.0f;
  // This has to follow the SetColor calls above, which replace the whole colour and would undo the
  // dimming. Alpha is written for unlocked items too, because a card is repainted in place when
  // its item changes state. The background is left out and keeps its full strength.
  for (engine::Image* img : {imgCoat_, imgHelmet_, imgFace_, imgShine_}) {
    if (img == nullptr) continue;
    engine::Color c = img->color();
    c.a = alpha;
    img->SetColor(c);
  }
}

void ShopItemView::OnClick() {
  ShopItemInfo* info = shopItemInfo;
  if (info == nullptr) return;
  SoundMgr::Play(SoundNames::Tap);
  switch (info->itemState) {
    case ShopItemState::CanUse:
      // Nothing is repainted here: ShopWindow refreshes its cards on the UseItemChange message.
      ShopMgr::Instance().SetUseItemId(info->refShop.ItemId);
      break;
    case ShopItemState::Lock:
      if (ShopWindow* window = ShopWindow::Instance()) window->OpenInfo(info);
      break;
    default:
      break;
  }
}
