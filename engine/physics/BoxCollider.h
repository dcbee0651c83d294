// A box collider: full size along each local axis, around the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& size);

 protected:
  btCollisionShape* CreateShape(const glm::vec3& lossyScale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
