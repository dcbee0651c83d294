// The physics world: components joining and leaving Bullet, keeping it in step with the scene, the fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace pg = physics_groups;
namespace {

btTransform ShapePose(const glm::vec3& pos, const glm::quat& rot, const glm::vec3& scaledCenter) {
  return ToBt(pos + rot * scaledCenter, rot);
}

// Every piece of one rig (a body and the colliders under it) shares a rig index, so they never pair.
int RigIndex(const SceneObject& rigRoot) { return static_cast<int>(rigRoot.id().index); }

template <class T>
void SwapRemove(std::vector<T*>& list, int& slot, int T::*slotMember) {
  T* last = list.back();
  list[slot] = last;
  last->*slotMember = slot;
  list.pop_back();
  slot = -1;
}

}  // namespace

BulletWorld::BulletWorld() {
  btDefaultCollisionConstructionInfo info;
  // Manifolds and pair algorithms come from pools sized up front, so a busy level never allocates mid-step.
  info.m_defaultMaxPersistentManifoldPoolSize = 4096;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
  config = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  // Ghost objects only learn their overlapping pairs through this callback.
  broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Static colliders sleep and are re-read only when their transform moved (SyncTransforms);
  // re-inserting hundreds of them into the broadphase every step would cost more than the step.
  world->setForceUpdateAllAabbs(false);
  manifolds.reserve(16);
}

BulletWorld::~BulletWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
  // Never destroyed: objects torn down at process exit still leave it safely.
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    if (!Engine::Get().physics()) Engine::Get().SetPhysics(w);
    return w;
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<BulletWorld>()) {
  standalone_.reserve(256);
  triggers_.reserve(64);
  bodies_.reserve(64);
  dirty_.reserve(64);
  flushing_.reserve(64);
  overlaps_.reserve(128);
  found_.reserve(128);
  events_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(bt_->world->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  bt_->world->setGravity(ToBt(gravity));
  for (RigidBody* b : bodies_) {
    if (b->useGravity_ && !b->isKinematic_) {
      b->body_->setGravity(ToBt(gravity));
      b->body_->activate(true);
    }
  }
}

int PhysicsWorld::collisionObjectCount() const { return bt_->world->getNumCollisionObjects(); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  auto* owner = static_cast<Component*>(object->getUserPointer());
  if (!owner) return nullptr;
  if (object->getUserIndex() == kOwnerCollider) return static_cast<Collider*>(owner);
  if (object->getUserIndex() != kOwnerBody) return nullptr;
  const auto& colliders = static_cast<RigidBody*>(owner)->colliders_;
  if (colliders.empty()) return nullptr;
  return colliders[childIndex >= 0 && childIndex < static_cast<int>(colliders.size()) ? childIndex : 0];
}

// --- joining and leaving -----------------------------------------------------

void PhysicsWorld::MarkDirty(SceneObject& object) { dirty_.push_back(object.id()); }

void PhysicsWorld::Register(Collider& c) {
  c.registered_ = true;
  MarkDirty(c.gameObject());
}

void PhysicsWorld::Unregister(Collider& c) {
  c.registered_ = false;
  if (c.slot_ >= 0) RemoveStandalone(c);
  if (c.body_) {
    // The body is built on this collider's shape: take it out now, rebuild it without us later.
    RigidBody& body = *c.body_;
    RemoveBody(body);
    MarkDirty(body.gameObject());
  }
}

void PhysicsWorld::Register(RigidBody& b) {
  b.registered_ = true;
  MarkDirty(b.gameObject());
}

void PhysicsWorld::Unregister(RigidBody& b) {
  b.registered_ = false;
  RemoveBody(b);
  MarkDirty(b.gameObject());  // its colliders go back to standing alone
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  bt_->world->removeCollisionObject(c.object_);
  SwapRemove(standalone_, c.slot_, &Collider::slot_);
  if (c.triggerSlot_ >= 0) SwapRemove(triggers_, c.triggerSlot_, &Collider::triggerSlot_);
}

void PhysicsWorld::RemoveBody(RigidBody& b) {
  if (b.slot_ >= 0) {
    // Keep the motion across a rebuild (a size change, a collider joining); a kinematic switch starts at rest.
    if (!b.isKinematic_ && !b.body_->isKinematicObject()) {
      b.velocity_ = ToGlm(b.body_->getLinearVelocity());
      b.angularVelocity_ = ToGlm(b.body_->getAngularVelocity());
    }
    bt_->world->removeRigidBody(b.body_);
    SwapRemove(bodies_, b.slot_, &RigidBody::slot_);
  }
  if (b.body_) b.body_->setCollisionShape(nullptr);
  delete b.compound_;
  b.compound_ = nullptr;
  for (Collider* c : b.colliders_) c->body_ = nullptr;
  b.colliders_.clear();
}

void PhysicsWorld::Flush() {
  // Refreshing an object with a body marks the objects under it, so loop until nothing is left.
  while (!dirty_.empty()) {
    flushing_.swap(dirty_);
    auto key = [](ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; };
    std::sort(flushing_.begin(), flushing_.end(), [&](ObjectId a, ObjectId b) { return key(a) < key(b); });
    flushing_.erase(std::unique(flushing_.begin(), flushing_.end()), flushing_.end());
    for (ObjectId id : flushing_) {
      if (auto* object = dynamic_cast<SceneObject*>(Object::Find(id))) Refresh(*object);
    }
    flushing_.clear();
  }
}

void PhysicsWorld::Refresh(SceneObject& object) {
  // Take everything of this object out of Bullet, then put back what its components now ask for.
  RigidBody* body = nullptr;
  bool hasBody = false;
  scratchColliders_.clear();
  for (const auto& comp : object.components()) {
    if (auto* b = dynamic_cast<RigidBody*>(comp.get())) {
      hasBody = true;
      RemoveBody(*b);
      if (b->registered_ && !body) body = b;
    } else if (auto* c = dynamic_cast<Collider*>(comp.get())) {
      if (c->slot_ >= 0) RemoveStandalone(*c);
      if (c->registered_) scratchColliders_.push_back(c);
    }
  }

  RigidBody* attached = body;
  for (SceneObject* p = object.parentObject(); p && !attached; p = p->parentObject()) {
    for (const auto& comp : p->components()) {
      auto* b = dynamic_cast<RigidBody*>(comp.get());
      if (b && b->registered_) {
        attached = b;
        break;
      }
    }
  }
  const Transform& t = object.transform();
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const glm::vec3 scale = t.lossyScale();
  for (Collider* c : scratchColliders_) {
    delete c->shape_;
    c->shape_ = c->CreateShape(scale);
    c->attached_ = attached;
  }
  if (body) {
    for (Collider* c : scratchColliders_) {
      if (c->isTrigger_) continue;
      c->body_ = body;
      body->colliders_.push_back(c);
    }
    AddBody(*body, pos, rot, scale);
  }
  for (Collider* c : scratchColliders_) {
    if (c->isTrigger_ || !body) AddStandalone(*c, attached, pos, rot, scale);
  }

  if (hasBody) {
    // Colliders further down ride on this body, or stop riding on it.
    for (const auto& child : object.children()) {
      for (Collider* c : child->GetComponentsInChildren<Collider>(true)) MarkDirty(c->gameObject());
    }
  }
}

void PhysicsWorld::AddStandalone(Collider& c, RigidBody* attached, const glm::vec3& pos, const glm::quat& rot,
                                 const glm::vec3& scale) {
  const bool ghost = c.isTrigger_;
  if (c.object_ && c.objectIsGhost_ != ghost) {
    delete c.object_;
    c.object_ = nullptr;
  }
  if (!c.object_) {
    c.object_ = ghost ? new btPairCachingGhostObject() : new btCollisionObject();
    c.objectIsGhost_ = ghost;
  }
  btCollisionObject* o = c.object_;
  o->setCollisionShape(c.shape_);
  btTransform pose = ShapePose(pos, rot, c.center_ * scale);
  o->setWorldTransform(pose);
  o->setInterpolationWorldTransform(pose);
  int group;
  if (ghost) {
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A sleeping ghost would stop refreshing its contacts with sleeping bodies inside it.
    o->forceActivationState(DISABLE_DEACTIVATION);
    group = attached ? pg::kBodyTrigger : pg::kLooseTrigger;
  } else {
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->forceActivationState(ISLAND_SLEEPING);
    group = pg::kStatic;
  }
  o->setUserPointer(static_cast<Component*>(&c));
  o->setUserIndex(kOwnerCollider);
  o->setUserIndex2(RigIndex(attached ? attached->gameObject() : c.gameObject()));
  bt_->world->addCollisionObject(o, group, pg::MaskFor(group));

  c.slot_ = static_cast<int>(standalone_.size());
  standalone_.push_back(&c);
  if (ghost) {
    c.triggerSlot_ = static_cast<int>(triggers_.size());
    triggers_.push_back(&c);
  }
  c.syncedPosition_ = pos;
  c.syncedRotation_ = rot;
  c.syncedScale_ = scale;
}

void PhysicsWorld::AddBody(RigidBody& b, const glm::vec3& pos, const glm::quat& rot, const glm::vec3& scale) {
  btCollisionShape* shape;
  b.offset_ = glm::vec3(0.0f);
  if (b.colliders_.empty()) {
    if (!b.empty_) b.empty_ = new btEmptyShape();
    shape = b.empty_;
  } else if (b.colliders_.size() == 1) {
    // One collider: the body sits at its centre, so it spins about the shape, not the object origin.
    shape = b.colliders_[0]->shape_;
    b.offset_ = b.colliders_[0]->center_ * scale;
  } else {
    auto* compound = new btCompoundShape(false, static_cast<int>(b.colliders_.size()));
    for (Collider* c : b.colliders_) {
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(c->center_ * scale)), c->shape_);
    }
    b.compound_ = compound;
    shape = compound;
  }

  const bool kinematic = b.isKinematic_;
  const float mass = kinematic ? 0.0f : std::max(b.mass_, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (shape == b.empty_) {
      inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a half-unit ball: Bullet has no inertia for nothing
    } else {
      shape->calculateLocalInertia(mass, inertia);
    }
  }
  if (!b.body_) {
    b.body_ = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
  } else {
    b.body_->setCollisionShape(shape);
    b.body_->setMassProps(mass, inertia);
  }
  btRigidBody* body = b.body_;
  // A zero mass marks the body static in Bullet; a kinematic one must stay non-static so Bullet
  // derives its velocity from how its transform moved.
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  int bodyFlags = body->getFlags();
  body->setFlags(b.useGravity_ ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  body->setGravity(b.useGravity_ && !kinematic ? bt_->world->getGravity() : btVector3(0, 0, 0));
  body->setAngularFactor(ToBt(glm::vec3(glm::not_(b.freezeRotation_))));

  btTransform pose = ShapePose(pos, rot, b.offset_);
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);  // or a kinematic body would see a jump as speed
  body->updateInertiaTensor();
  body->setLinearVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(b.velocity_));
  body->setAngularVelocity(kinematic ? btVector3(0, 0, 0) : ToBt(b.angularVelocity_));
  body->setInterpolationLinearVelocity(body->getLinearVelocity());
  body->setInterpolationAngularVelocity(body->getAngularVelocity());
  body->clearForces();
  if (kinematic) {
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
  }
  body->setUserPointer(static_cast<Component*>(&b));
  body->setUserIndex(kOwnerBody);
  body->setUserIndex2(RigIndex(b.gameObject()));
  const int group = kinematic ? pg::kKinematic : pg::kDynamic;
  bt_->world->addRigidBody(body, group, pg::MaskFor(group));

  b.slot_ = static_cast<int>(bodies_.size());
  b.hasSteps_ = false;
  b.showing_ = false;
  bodies_.push_back(&b);
  b.syncedPosition_ = pos;
  b.syncedRotation_ = rot;
  b.syncedScale_ = scale;
}

// --- keeping Bullet in step --------------------------------------------------

void PhysicsWorld::Sync() {
  SyncTransforms();
  Flush();
}

void PhysicsWorld::SyncTransforms() {
  btDiscreteDynamicsWorld& world = *bt_->world;
  for (Collider* c : standalone_) {
    const Transform& t = c->gameObject().transform();
    const glm::vec3 scale = t.lossyScale();
    if (scale != c->syncedScale_) {
      MarkDirty(c->gameObject());  // the shape must be rebuilt
      continue;
    }
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    if (pos == c->syncedPosition_ && rot == c->syncedRotation_) continue;
    btTransform pose = ShapePose(pos, rot, c->center_ * scale);
    c->object_->setWorldTransform(pose);
    c->object_->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(c->object_);
    c->syncedPosition_ = pos;
    c->syncedRotation_ = rot;
  }
  for (RigidBody* b : bodies_) {
    const Transform& t = b->gameObject().transform();
    const glm::vec3 scale = t.lossyScale();
    if (scale != b->syncedScale_) {
      MarkDirty(b->gameObject());
      continue;
    }
    const glm::vec3 pos = t.position();
    const glm::quat rot = t.rotation();
    if (pos == b->syncedPosition_ && rot == b->syncedRotation_) continue;
    // Drawn between two steps and not moved since: the physics pose is still the synced one.
    if (b->showing_ && pos == b->shownPosition_ && rot == b->shownRotation_) continue;
    b->showing_ = false;
    b->hasSteps_ = false;
    // A kinematic body follows; a dynamic one whose transform code moved is teleported there.
    btTransform pose = ShapePose(pos, rot, b->offset_);
    b->body_->setWorldTransform(pose);
    if (!b->isKinematic_) {
      b->body_->setInterpolationWorldTransform(pose);
      b->body_->activate(true);
    }
    world.updateSingleAabb(b->body_);
    b->syncedPosition_ = pos;
    b->syncedRotation_ = rot;
  }
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* b : bodies_) {
    if (b->isKinematic_ || !b->body_->isActive()) continue;
    const btTransform& pose = b->body_->getWorldTransform();
    const glm::quat rot = ToGlm(pose.getRotation());
    Transform& t = b->gameObject().transform();
    t.SetPosition(ToGlm(pose.getOrigin()) - rot * b->offset_);
    t.SetRotation(rot);
    // Read back, so the next sync sees no change unless code moved the object.
    b->syncedPosition_ = t.position();
    b->syncedRotation_ = t.rotation();
  }
}

void PhysicsWorld::Step(float fixedDelta) {
  Sync();
  RecordStepStart();
  bt_->world->stepSimulation(fixedDelta, 0, fixedDelta);
  WriteBack();
  UpdateTriggers();
}

}  // namespace engine
