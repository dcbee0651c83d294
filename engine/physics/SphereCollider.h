// A sphere collider around the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  // The largest scale axis scales the radius, so the sphere always covers the scaled object.
  btCollisionShape* CreateShape(const glm::vec3& lossyScale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
