// The sphere collider's Bullet shape.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  // Called after the assignment, so a shape built from here on reads the new radius.
  ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& lossyScale) const {
  glm::vec3 s = glm::abs(lossyScale);
  // Radius 0.5 at scale (1, -3, 2) gives 1.5. The floor keeps a zero radius or scale from making
  // an empty sphere.
  return new btSphereShape(std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 1e-4f));
}

}  // namespace engine
