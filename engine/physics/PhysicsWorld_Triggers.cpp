// Trigger overlaps: what each ghost touches after a step, and the enter / exit callbacks that follow.
#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
ObjectId FromKey(uint64_t key) { return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key)}; }

// An object queued for destruction (itself or an ancestor) takes no part in trigger events any more.
bool OnItsWayOut(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parentObject()) {
    if (o->isDestroyPending()) return true;
  }
  return false;
}

void DeliverTo(SceneObject& object, Collider& other, bool enter) {
  const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
  const auto& components = object.components();
  // Components added by a callback wait for the next overlap.
  const size_t count = components.size();
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    if (!object.activeInHierarchy() || OnItsWayOut(object)) return;
    Component& c = *components[i];
    if (!c.Has(kHookOnTrigger)) continue;
    try {
      enter ? c.OnTriggerEnter(other) : c.OnTriggerExit(other);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("{} of {} on {} failed: {}", hook, c.typeName(), object.path(), e.what()));
    } catch (...) {
      Log::Error(fmt::format("{} of {} on {} failed", hook, c.typeName(), object.path()));
    }
  }
}

// The collider's own object hears it, and so does the body it rides on when that is another object.
void DeliverToRig(Collider& self, Collider& other, bool enter) {
  SceneObject& object = self.gameObject();
  DeliverTo(object, other, enter);
  RigidBody* body = self.attachedRigidBody();
  if (body && &body->gameObject() != &object) DeliverTo(body->gameObject(), other, enter);
}

}  // namespace

void PhysicsWorld::UpdateTriggers() {
  found_.clear();
  for (Collider* trigger : triggers_) CollectOverlaps(*trigger);
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());  // two triggers find each other twice

  events_.clear();
  size_t i = 0, j = 0;
  while (i < overlaps_.size() || j < found_.size()) {
    if (j == found_.size() || (i < overlaps_.size() && overlaps_[i] < found_[j])) {
      events_.push_back({overlaps_[i++], false});
    } else if (i == overlaps_.size() || found_[j] < overlaps_[i]) {
      events_.push_back({found_[j++], true});
    } else {
      ++i;
      ++j;
    }
  }
  overlaps_.swap(found_);

  // Exits first: leaving one zone and entering the next arrive in that order.
  for (const TriggerEvent& e : events_) {
    if (!e.enter) Deliver(e);
  }
  for (const TriggerEvent& e : events_) {
    if (e.enter) Deliver(e);
  }
}

void PhysicsWorld::CollectOverlaps(Collider& trigger) {
  auto* ghost = static_cast<btPairCachingGhostObject*>(trigger.object_);
  btBroadphasePairArray& pairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
  btOverlappingPairCache* cache = bt_->world->getPairCache();
  const uint64_t self = Key(trigger.id());
  for (int i = 0; i < pairs.size(); ++i) {
    // The ghost's own pair list is only bounding boxes; the contact manifolds tell a real overlap.
    btBroadphasePair* pair = cache->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
    if (!pair || !pair->m_algorithm) continue;
    btManifoldArray& manifolds = bt_->manifolds;
    manifolds.resize(0);  // keeps its capacity, unlike clear()
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      const btPersistentManifold* manifold = manifolds[m];
      const bool ghostFirst = manifold->getBody0() == ghost;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() >= 0.0f) continue;
        const btCollisionObject* other = ghostFirst ? manifold->getBody1() : manifold->getBody0();
        if (Collider* c = ColliderOf(other, ghostFirst ? point.m_index1 : point.m_index0)) {
          const uint64_t o = Key(c->id());
          found_.push_back(self < o ? Overlap{self, o} : Overlap{o, self});
        }
        break;
      }
    }
  }
}

void PhysicsWorld::Deliver(const TriggerEvent& e) const {
  // A destroyed collider is simply gone: nothing may name it any more.
  auto* a = dynamic_cast<Collider*>(Object::Find(FromKey(e.pair.a)));
  auto* b = dynamic_cast<Collider*>(Object::Find(FromKey(e.pair.b)));
  if (!a || !b) return;
  if (OnItsWayOut(a->gameObject()) || OnItsWayOut(b->gameObject())) return;
  // An exit may name a collider that was just deactivated; an enter needs both sides in play.
  if (e.enter && (!a->gameObject().activeInHierarchy() || !b->gameObject().activeInHierarchy())) return;
  DeliverToRig(*a, *b, e.enter);
  DeliverToRig(*b, *a, e.enter);
}

}  // namespace engine
