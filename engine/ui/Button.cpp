// Button presses, clicks and state tints.
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Button::Button() {
  onClick.SetOwner(this, "onClick listener");
  onRefusedClick.SetOwner(this, "onRefusedClick listener");
}

// An explicit choice wins even when it was null, because targetChosen_ then stops the lookup from
// putting a graphic back.
void Button::FindTarget() {
  if (!targetChosen_ && !target_) target_ = gameObject().GetComponent<Graphic>();
}

void Button::Awake() { FindTarget(); }

void Button::SetTargetGraphic(Graphic* graphic) {
  // Whitens the graphic being left, which would otherwise keep its last tint with no button
  // updating it.
  if (Graphic* old = target_.Get(); old && old != graphic) old->SetStateTint(Color::White());
  target_ = graphic;
  targetChosen_ = true;
  ApplyTint();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  ApplyTint();
}

void Button::SetTransition(ButtonTransition t) {
  transition_ = t;
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = target_.Get();
  if (!g) return;
  // White multiplies to no change, so a disabled or untinted button shows its graphic's own
  // colour.
  if (transition_ == ButtonTransition::None || !isActiveAndEnabled()) {
    g->SetStateTint(Color::White());
  } else if (!interactable_) {
    g->SetStateTint(disabledColor);
  } else {
    g->SetStateTint(pressed_ ? pressedColor : normalColor);
  }
}

void Button::OnEnable() {
  FindTarget();
  ApplyTint();
}

void Button::OnDisable() {
  // Without this, a button disabled in mid-press would come back in pressedColor from OnEnable.
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  FindTarget();
  if (!interactable_) return;
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
  // The pressed state is not consulted here: whoever sends the click decides that down and up
  // belong together.
  if (!isActiveAndEnabled()) return;
  if (!interactable_) {
    onRefusedClick.Invoke();
    return;
  }
  onClick.Invoke();
}

}  // namespace engine
