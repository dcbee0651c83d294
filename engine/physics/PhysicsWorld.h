// The one Bullet world behind the scene: keeps colliders and bodies in step with their transforms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Platform.h"

class btCollisionObject;

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
struct BulletWorld;
struct RaycastHit;

// Made on first use (the first collider or body to wake, or the game calling Get() at start-up)
// and plugged into the frame loop then; it lives as long as the process, like the managers.
//
// Each fixed step: components enabled since the last step join the world, static colliders,
// triggers and kinematic bodies take their transforms, Bullet steps, dynamic bodies write their
// transforms back, then trigger enter / exit callbacks go out. A collider that is disabled or
// whose object is deactivated inside a trigger leaves at once; the objects still active on the
// other side get OnTriggerExit at the next step, so enter and exit stay paired for whoever is
// still in play. A destroyed collider takes its overlaps with it: no callback names it again.
class PhysicsWorld final : public PhysicsStepper {
 public:
  static PhysicsWorld& Get();

  void Step(float fixedDelta) override;
  void BeginFixedSteps() override;
  void EndFixedSteps(float alpha) override;
  // Brings Bullet up to date with the scene (new components, moved transforms) without stepping;
  // queries do this first, so they see the scene as it is now.
  void Sync();

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);

  int BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction, RaycastHit* hits,
              int maxHits, float maxDistance, uint32_t layerMask, const glm::quat& orientation,
              const SceneObject* ignore, bool hitTriggers);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& hit, const SceneObject* ignore, bool hitTriggers);

  // The collider behind a Bullet object; `childIndex` picks one of a body's several colliders.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  // Bookkeeping for tests and benchmarks.
  int collisionObjectCount() const;
  int overlapCount() const { return static_cast<int>(overlaps_.size()); }

 private:
  friend class Collider;
  friend class RigidBody;

  // An overlap between two colliders, the smaller id first.
  struct Overlap {
    uint64_t a = 0, b = 0;
    auto operator<=>(const Overlap&) const = default;
  };
  struct TriggerEvent {
    Overlap pair;
    bool enter = false;
  };

  PhysicsWorld();
  ~PhysicsWorld() override;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);
  void MarkDirty(SceneObject& object);

  void Flush();
  void Refresh(SceneObject& object);
  void RemoveStandalone(Collider& c);
  void RemoveBody(RigidBody& b);
  void AddStandalone(Collider& c, RigidBody* attached, const glm::vec3& pos, const glm::quat& rot,
                     const glm::vec3& scale);
  void AddBody(RigidBody& b, const glm::vec3& pos, const glm::quat& rot, const glm::vec3& scale);
  void SyncTransforms();
  void WriteBack();
  // PhysicsWorld_Interpolation.cpp
  void RecordStepStart();

  // PhysicsWorld_Triggers.cpp
  void UpdateTriggers();
  void CollectOverlaps(Collider& trigger);
  void Deliver(const TriggerEvent& e) const;

  std::unique_ptr<BulletWorld> bt_;
  std::vector<Collider*> standalone_;  // colliders with their own Bullet object in the world
  std::vector<Collider*> triggers_;
  std::vector<RigidBody*> bodies_;
  std::vector<ObjectId> dirty_, flushing_;
  std::vector<Collider*> scratchColliders_;
  std::vector<Overlap> overlaps_, found_;
  std::vector<TriggerEvent> events_;
};

}  // namespace engine
