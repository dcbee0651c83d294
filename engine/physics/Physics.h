// Scene queries: rays and box casts against every collider in the physics world.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class SceneObject;

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
  // Everything but "Ignore Raycast" (layer 2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  // Sweeps a box from `center` along `direction` for up to `maxDistance` and writes the nearest hits
  // (at most `maxHits`, nearest first) into `hits`; returns how many. Colliders on `ignore` and its
  // children are skipped, so a caster never hits itself. A collider the box already overlaps at
  // the start and sweeps into is reported at distance 0.
  static int BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                     RaycastHit* hits, int maxHits, float maxDistance, uint32_t layerMask,
                     const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                     const SceneObject* ignore = nullptr);
  // The nearest collider on the ray within `maxDistance` (the game casts from the camera through a
  // screen point onto one layer).
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, const SceneObject* ignore = nullptr);

  // Whether casts report trigger colliders too (they do unless switched off).
  static bool queriesHitTriggers() { return queriesHitTriggers_; }
  static void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);

 private:
  static inline bool queriesHitTriggers_ = true;
};

}  // namespace engine
