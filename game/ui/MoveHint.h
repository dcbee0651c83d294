// The first-run hint: a hand that steers the stick's knob around its ring until the player has walked once.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Remembered in the save, so it shows only until the first real drag, on any later start too.
class MoveHint {
 public:
  // A drag this far from where the finger went down (canvas units) counts as walking.
  static constexpr float kWalkDistance = 40.0f;
  // How far the knob goes from the ring's centre (canvas units): the stick's reach at the hint ring's size.
  static constexpr float kKnobTravel = 80.0f;

  // `knob` (a child of the ring, may be null) follows the hand's fingertip as far as the ring lets it.
  void Bind(engine::SceneObject* hint, engine::Transform* hand, engine::Transform* knob = nullptr);
  // Shows the hint unless the player has already walked.
  void Refresh();
  // Out of the way for now (a panel is open); Refresh brings it back until the player has walked.
  void Hide();
  // The finger is `fromPress` pixels away from where it went down.
  void OnDrag(glm::vec2 fromPress);
  // Moves the hand along its drag loop.
  void Animate(float unscaledTime);
  bool shown() const;
  static bool HasWalked();

 private:
  engine::SceneObject* hint_ = nullptr;
  engine::Transform* hand_ = nullptr;
  engine::Transform* knob_ = nullptr;
  glm::vec3 handRest_{0.0f};
  bool restTaken_ = false;
};
