// A water drop of the refill: flies on an arc from the fire engine to the firefighter, then back to the pool.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class WaterProxy : public engine::Component {
 public:
  float progress = 0.0f;  // 0 ... 1 along the flight
  float speed = 2.0f;     // flight progress per second
  engine::Ref<engine::SceneObject> target;
  glm::vec3 startPos{-3.7f, 1.18f, -7.428f};  // the fire engine's nozzle

  static void Register();

  // Puts the drop at the start of its flight toward `target`.
  void SetTarget(engine::Transform* target);
  void Update() override;
  // One frame of the flight.
  void Move(float dt);
};
