// Scene queries, forwarded to the physics world.
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Scene code reaches the one PhysicsWorld instance through these calls, and the first of them
// creates it if nothing else has. Both casts pass queriesHitTriggers_ as it stands at that moment,
// so switching it affects later casts only.
int Physics::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                     RaycastHit* hits, int maxHits, float maxDistance, uint32_t layerMask, const glm::quat& orientation,
                     const SceneObject* ignore) {
  return PhysicsWorld::Get().BoxCast(center, halfExtents, direction, hits, maxHits, maxDistance, layerMask, orientation,
                                     ignore, queriesHitTriggers_);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, const SceneObject* ignore) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit, ignore, queriesHitTriggers_);
}

glm::vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

// The world also hands the new value to its non-kinematic bodies that use gravity and wakes them.
void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace engine
