// A capsule collider: total height (caps included) along one local axis, around the centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X, Y, Z };

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

 protected:
  btCollisionShape* CreateShape(const glm::vec3& lossyScale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

}  // namespace engine
