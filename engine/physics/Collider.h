// Base of the box, sphere and capsule colliders: a shape on a scene object, solid or a trigger.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class RigidBody;
class PhysicsWorld;

// A solid collider on an object with a RigidBody becomes part of that body; anywhere else it
// follows its transform (a static or tweened obstacle). A trigger reports overlaps through
// OnTriggerEnter / OnTriggerExit on every component of both objects, once per overlap start and end.
// Shapes take the object's lossy scale into account.
class Collider : public Component {
 public:
  ~Collider() override;

  // Offset of the shape from the object's origin, in the object's local (scaled) space.
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The body this collider moves with (on its object or an ancestor), or null.
  RigidBody* attachedRigidBody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A new Bullet shape for the object's lossy scale, owned by the caller.
  virtual btCollisionShape* CreateShape(const glm::vec3& lossyScale) const = 0;
  // Size fields changed: the Bullet shape is rebuilt before the next step or query.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;

  // Bullet side, kept by PhysicsWorld.
  btCollisionShape* shape_ = nullptr;
  btCollisionObject* object_ = nullptr;  // own object (a ghost for triggers) when standalone
  bool objectIsGhost_ = false;
  RigidBody* body_ = nullptr;            // the body whose shape includes this one
  Ref<RigidBody> attached_;
  bool registered_ = false;              // enabled and wanted in the world
  int slot_ = -1;                        // in PhysicsWorld's standalone list; -1 when not in the world
  int triggerSlot_ = -1;
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedScale_{1.0f};
};

}  // namespace engine
