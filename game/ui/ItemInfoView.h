// The shop's detail panel for a locked item: what unlocks it, how far the player is, and the unlock
// button; a locked row's tap opens it.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ShopItemInfo;

class ItemInfoView {
 public:
  explicit ItemInfoView(engine::SceneObject* _go);

  void OpenInfo(ShopItemInfo* _itemInfo);
  // Rewrites the open panel's progress (with what it counts) and its unlock button, as gold and
  // sign-ins change under it.
  void Refresh();
  // Hides the panel when the item could be unlocked; leaves it open (its progress red) otherwise.
  void OnUnLockClick();
  void OnCloseClick();
  bool isOpen() const;

  engine::Ref<engine::SceneObject> go;
  ShopItemInfo* itemInfo = nullptr;
  engine::Text* txtDesc = nullptr;
  engine::Text* txtProgress = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Button* btnClose = nullptr;
  engine::Button* btnUnLock = nullptr;
};
