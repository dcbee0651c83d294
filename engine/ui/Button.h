// A button: clicks when a touch goes down and comes up on it, tinting its graphic while pressed.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/Listener.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

enum class ButtonTransition { None, ColorTint };

// A button that is not interactable still takes the touch (nothing under it is pressed) but never clicks.
class Button : public PointerHandler {
 public:
  Button();

  ListenerList<> onClick;
  // A press released on the button while it is not interactable, so a view can say why nothing happened.
  ListenerList<> onRefusedClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool isPressed() const { return pressed_; }

  ButtonTransition transition() const { return transition_; }
  void SetTransition(ButtonTransition t);
  // Tints multiplied onto the target graphic's colour in each state.
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // The graphic the tint goes on; the first graphic of the button's object unless set.
  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ApplyTint();
  // A graphic added after the button still becomes its target, unless one was chosen.
  void FindTarget();

  bool interactable_ = true;
  bool pressed_ = false;
  ButtonTransition transition_ = ButtonTransition::ColorTint;
  Ref<Graphic> target_;
  bool targetChosen_ = false;
};

}  // namespace engine
