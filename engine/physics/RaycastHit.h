// What a ray or box cast found: the collider, where, how far along the cast, and the surface normal.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;  // valid for the current frame
  glm::vec3 point{0.0f};
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
};

}  // namespace engine
