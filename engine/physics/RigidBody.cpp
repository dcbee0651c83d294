// RigidBody settings, applied to the Bullet body at once when it is in the world.
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The world has to let go of the body before it is deleted, and being registered, holding a slot
// or still listing colliders each calls for that. The body goes before the shapes it points to.
RigidBody::~RigidBody() {
  if (registered_ || slot_ >= 0 || !colliders_.empty()) PhysicsWorld::Get().Unregister(*this);
  delete body_;
  delete compound_;
  delete empty_;
}

// Bullet's body is not touched here; the object is marked dirty for the world to deal with. An
// unregistered body just keeps the number.
void RigidBody::SetMass(float mass) {
  mass_ = mass;
  if (registered_) PhysicsWorld::Get().MarkDirty(gameObject());
}

// While the body has a slot, Bullet's value is the live one and velocity_ may be out of date.
glm::vec3 RigidBody::velocity() const {
  return slot_ >= 0 ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
  if (isKinematic_) return;  // a kinematic body's velocity comes from its transform
  velocity_ = velocity;
  if (slot_ >= 0) {
    body_->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a sleeping body, which would then stay where it is.
    body_->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  return slot_ >= 0 ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

// With x and z locked, a request for (1, 2, 3) is stored and applied as (0, 2, 0).
void RigidBody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (isKinematic_) return;
  // Bullet's angular factor only scales impulses, so a locked axis is masked here too.
  angularVelocity_ = radiansPerSecond * glm::vec3(glm::not_(freezeRotation_));
  if (slot_ >= 0) {
    body_->setAngularVelocity(ToBt(angularVelocity_));
    body_->activate(true);
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  // Without this return, setting the same mode again would stop a moving body.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  velocity_ = angularVelocity_ = glm::vec3(0.0f);
  if (slot_ >= 0) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (registered_) PhysicsWorld::Get().MarkDirty(gameObject());
}

void RigidBody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (registered_) PhysicsWorld::Get().MarkDirty(gameObject());
}

void RigidBody::SetFreezeRotation(glm::bvec3 locks) {
  freezeRotation_ = locks;
  // Locks become factors: (true, false, true) gives (0, 1, 0).
  const glm::vec3 factor(glm::not_(locks));
  angularVelocity_ *= factor;
  if (slot_ >= 0) {
    body_->setAngularFactor(ToBt(factor));
    // The angular factor affects later impulses only, so spin already present on a newly locked
    // axis is removed by hand.
    body_->setAngularVelocity(body_->getAngularVelocity() * ToBt(factor));
  }
}

void RigidBody::SetInterpolate(bool on) {
  interpolate_ = on;
  // EndFixedSteps skips the body until RecordStepStart has stored a fresh starting pose, so it is
  // never blended from an old one.
  hasSteps_ = false;
}

// Kinematic bodies and those outside the world never count as asleep.
bool RigidBody::IsSleeping() const { return slot_ >= 0 && !isKinematic_ && !body_->isActive(); }

void RigidBody::WakeUp() {
  if (slot_ >= 0) body_->activate(true);
}

void RigidBody::OnEnable() { PhysicsWorld::Get().Register(*this); }

void RigidBody::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

}  // namespace engine
