// The floating stick drawn under the finger while it steers: a ring where it went down, a knob that follows.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class TouchJoystick {
 public:
  // How far the knob may leave the ring's centre, in canvas units.
  static constexpr float kKnobTravel = 100.0f;

  // `ring` is the stick's object (hidden until a touch), `knob` a child of it.
  void Bind(engine::SceneObject* ring, engine::Transform* knob);
  void Down(glm::vec2 screen);
  void Drag(glm::vec2 screen);
  void Up();
  bool shown() const;
  // `offset` from the ring's centre, shortened to `reach` when it goes further: where the knob sits.
  static glm::vec2 HeldInReach(glm::vec2 offset, float reach);
  // The ring's centre in screen pixels.
  glm::vec2 centre() const { return centre_; }

 private:
  engine::SceneObject* ring_ = nullptr;
  engine::Transform* knob_ = nullptr;
  glm::vec2 centre_{0.0f};
};
