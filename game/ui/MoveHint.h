// The first-run hint: a hand that drags across the screen until the player has walked once.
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

  void Bind(engine::SceneObject* hint, engine::Transform* hand);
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
  glm::vec3 handRest_{0.0f};
  bool restTaken_ = false;
};
