// The capsule collider's Bullet shape.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace engine {

// Each setter stores its value and has the base class queue a rebuild if the collider is
// registered; CreateShape then turns radius, height and axis into a Bullet capsule scaled to the
// object.
void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& lossyScale) const {
  glm::vec3 s = glm::abs(lossyScale);
  int axis = static_cast<int>(direction_);
  // A capsule must stay round, so the larger cross-axis scale wins: along Y, scale (2, 1, 3) and
  // radius 0.5 give r 1.5.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::max(std::abs(radius_) * across, 1e-4f);
  // Our height counts the caps; Bullet's counts only the cylinder between them.
  float cylinder = std::max(std::abs(height_) * s[axis] - 2.0f * r, 0.0f);
  switch (direction_) {
    case Direction::X: return new btCapsuleShapeX(r, cylinder);
    case Direction::Z: return new btCapsuleShapeZ(r, cylinder);
    case Direction::Y: break;
  }
  return new btCapsuleShape(r, cylinder);
}

}  // namespace engine
