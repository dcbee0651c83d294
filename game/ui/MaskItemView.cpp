// Mask placement.
#include "game/ui/MaskItemView.h"

// Slots a pooled mask into a window's parent and hides it again on release. The mask takes the
// window's sibling index, then the window moves one past it: at 3, mask 3, window 4.
void MaskItemView::SetData(engine::Transform& winTR) {
  engine::SceneObject* go = ItemGO();
  if (go == nullptr) return;
  go->SetLayer(winTR.gameObject().layer());
  go->SetName("Mask");
  engine::Transform& t = go->transform();
  t.SetParent(winTR.parent(), false);
  t.SetSiblingIndex(winTR.GetSiblingIndex());
  winTR.SetSiblingIndex(t.GetSiblingIndex() + 1);
  state_ = UIMaskState::Use;
  go->SetActive(true);
}

void MaskItemView::ClearData() {
  state_ = UIMaskState::None;
  if (engine::SceneObject* go = ItemGO()) go->SetActive(false);
}
