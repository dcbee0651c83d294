// The box collider's Bullet shape.
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& lossyScale) const {
  glm::vec3 half = glm::max(glm::abs(size_ * lossyScale) * 0.5f, glm::vec3(1e-4f));
  auto* box = new btBoxShape(ToBt(half));
  // Bullet keeps the margin inside the box; a thin wall needs a thinner margin than the default.
  float thinnest = std::min({half.x, half.y, half.z});
  if (thinnest < 2.0f * box->getMargin()) box->setMargin(thinnest * 0.5f);
  return box;
}

}  // namespace engine
