// Collider lifetime: joining and leaving the physics world, and releasing Bullet objects.
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() {
  // World::Clear() destroys objects without OnDisable: leave the world here as well.
  if (registered_ || slot_ >= 0 || body_) PhysicsWorld::Get().Unregister(*this);
  delete object_;
  delete shape_;
}

RigidBody* Collider::attachedRigidBody() const { return attached_.Get(); }

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (registered_) PhysicsWorld::Get().MarkDirty(gameObject());
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

}  // namespace engine
