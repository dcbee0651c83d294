// The Bullet objects one physics world owns, shared by the physics world's source files.
#pragma once

#include <memory>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsGroups.h"

namespace engine {

// Kinds stored in btCollisionObject::getUserIndex(); the user pointer is then the Component.
enum BulletOwner : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

// Pairs pass the group filters, and never two pieces of one rig (same body, or same object):
// userIndex2 names the rig.
struct RigPairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return oa->getUserIndex2() != ob->getUserIndex2();
  }
};

struct BulletWorld {
  BulletWorld();
  ~BulletWorld();

  // The pair cache points at these two, so they outlive it.
  btGhostPairCallback ghostPairs;
  RigPairFilter filter;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btManifoldArray manifolds;  // scratch for trigger overlap checks
};

}  // namespace engine
