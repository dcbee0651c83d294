// A body Bullet simulates (dynamic) or moves from its transform (kinematic), shaped by its object's colliders.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Dynamic bodies write their pose back to the transform after each step; moving the transform of a
// dynamic body from code teleports it. Kinematic bodies follow their transform (tweens move them)
// and push dynamic ones out of the way.
class RigidBody : public Component {
 public:
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // World units per second; a kinematic body reports how fast its transform moved it.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  bool isKinematic() const { return isKinematic_; }
  // Switching keeps the body where it is and at rest.
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Rotation locks per world axis: a walking figure locks all three so it never tips over.
  glm::bvec3 freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(glm::bvec3 locks);
  bool IsSleeping() const;
  void WakeUp();
  // A dynamic body that interpolates is drawn between its last two physics steps, so it moves
  // smoothly at any frame rate; frame code then sees the drawn pose, fixed steps the physics pose.
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool on);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  glm::bvec3 freezeRotation_{false};
  bool interpolate_ = false;
  glm::vec3 velocity_{0.0f};         // kept while the body is out of the world
  glm::vec3 angularVelocity_{0.0f};

  // Bullet side, kept by PhysicsWorld.
  btRigidBody* body_ = nullptr;
  btCollisionShape* compound_ = nullptr;  // when several colliders shape the body
  btCollisionShape* empty_ = nullptr;     // when none does
  std::vector<Collider*> colliders_;      // solid colliders whose shapes the body uses, in child order
  glm::vec3 offset_{0.0f};                // scaled centre of a single collider, in object space
  bool registered_ = false;
  int slot_ = -1;  // in PhysicsWorld's body list; -1 when not in the world
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedScale_{1.0f};
  // Interpolation: the poses before and after the last step, and the pose shown in between.
  bool hasSteps_ = false;
  glm::vec3 prevPosition_{0.0f}, stepPosition_{0.0f};
  glm::quat prevRotation_{1.0f, 0.0f, 0.0f, 0.0f}, stepRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool showing_ = false;
  glm::vec3 shownPosition_{0.0f};
  glm::quat shownRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
