// One row of the shop: the item's little figure in its look, its name, and its state (in use, a use
// button, or the lock with the unlock progress), with a "new" badge until the shop has shown it.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ShopItemInfo;

class ShopItemView {
 public:
  explicit ShopItemView(engine::SceneObject* _itemGo);

  void SetData(ShopItemInfo* itemInfo);
  void ClearData();
  // Shows the item's look, name, state and badge.
  void Refresh();
  // A CanUse item goes into use; a locked one opens the detail panel; the item in use does nothing.
  void OnClick();

  engine::Ref<engine::SceneObject> itemGo;
  ShopItemInfo* shopItemInfo = nullptr;
  engine::Button* btnClick = nullptr;

 private:
  engine::Image* imgCoat_ = nullptr;
  engine::Image* imgHelmet_ = nullptr;
  engine::Image* imgFace_ = nullptr;
  engine::Image* imgShine_ = nullptr;  // streaks over a polished look
  engine::Image* imgBg_ = nullptr;
  engine::Text* txtName_ = nullptr;
  engine::Text* txtState_ = nullptr;
  engine::SceneObject* goLock_ = nullptr;
  engine::SceneObject* goNew_ = nullptr;
  engine::SceneObject* goInUse_ = nullptr;
};
