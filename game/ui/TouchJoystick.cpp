// Floating stick.
#include "game/ui/TouchJoystick.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"

void TouchJoystick::Bind(engine::SceneObject* ring, engine::Transform* knob) {
  ring_ = ring;
  knob_ = knob;
  if (ring_ != nullptr) ring_->SetActive(false);
}

void TouchJoystick::Down(glm::vec2 screen) {
  if (ring_ == nullptr) return;
  centre_ = screen;
  // Shown first: the first show lays the stick out on its anchors, which would undo the placing.
  ring_->SetActive(true);
  engine::Transform& t = ring_->transform();
  t.SetPosition({screen.x, screen.y, t.position().z});
  if (knob_ != nullptr) knob_->SetPosition({screen.x, screen.y, knob_->position().z});
}

glm::vec2 TouchJoystick::HeldInReach(glm::vec2 offset, float reach) {
  const float length = glm::length(offset);
  return length > reach && length > 0.0f ? offset * (reach / length) : offset;
}

void TouchJoystick::Drag(glm::vec2 screen) {
  if (ring_ == nullptr || knob_ == nullptr || !ring_->activeSelf()) return;
  // Canvas units to pixels: the ring is scaled with its canvas.
  const float travel = kKnobTravel * ring_->transform().lossyScale().x;
  const glm::vec2 offset = HeldInReach(screen - centre_, travel);
  knob_->SetPosition({centre_.x + offset.x, centre_.y + offset.y, knob_->position().z});
}

void TouchJoystick::Up() {
  if (ring_ != nullptr) ring_->SetActive(false);
}

bool TouchJoystick::shown() const { return ring_ != nullptr && ring_->activeSelf(); }
