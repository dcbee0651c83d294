// One pooled mask: the dimmer placed directly beneath an open window.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UIMaskState.h"

class MaskItemView {
 public:
  explicit MaskItemView(engine::SceneObject* itemGO) : itemGO_(itemGO) {}

  engine::SceneObject* ItemGO() const { return itemGO_.Get(); }
  UIMaskState State() const { return state_; }
  void SetState(UIMaskState state) { state_ = state; }

  // Puts the mask under the window's parent, right beneath the window, and marks it in use.
  void SetData(engine::Transform& winTR);
  void ClearData();

 private:
  engine::Ref<engine::SceneObject> itemGO_;
  UIMaskState state_ = UIMaskState::None;
};
