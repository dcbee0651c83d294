// Ray and box casts against the physics world, filtered by layer mask, into the caller's storage.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
namespace pg = physics_groups;
namespace {

// Far enough for any level; Bullet needs a finite end point.
constexpr float kFarthest = 10000.0f;

// Both collectors ask this filter from needsCollision, before Bullet tests the object's shape, so
// a rejected object can neither produce a hit nor shorten the cast.
struct QueryFilter {
  uint32_t layerMask = 0;
  const SceneObject* ignore = nullptr;
  bool hitTriggers = true;

  bool Accepts(const btCollisionObject* object) const {
    // The user pointer is untyped, so this cast holds only if a Component pointer was stored
    // there. Objects without one are skipped.
    auto* owner = static_cast<const Component*>(object->getUserPointer());
    if (!owner) return false;
    const SceneObject& o = owner->gameObject();
    const int layer = o.layer();
    // The range test must come before the shift, because shifting by a negative count or by 32 and
    // more is undefined. Layer 3 tests bit 8 of the mask.
    if (layer < 0 || layer >= 32 || (layerMask & (1u << layer)) == 0) return false;
    if (!hitTriggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    // The caster's own colliders (and those of its children) never block its cast.
    return !ignore || !o.transform().IsChildOf(ignore->transform());
  }
};

// Turns the normal by the object's rotation only when Bullet reports it in object space. A
// zero-length normal stays zero, as normalising it would divide by zero.
glm::vec3 WorldNormal(const btVector3& n, bool inWorldSpace, const btCollisionObject* object) {
  btVector3 w = inWorldSpace ? n : object->getWorldTransform().getBasis() * n;
  return w.length2() > 0.0f ? ToGlm(w.normalized()) : glm::vec3(0.0f);
}

// Keeps the nearest `capacity` hits, nearest first, never writing past the caller's buffer.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(const QueryFilter& f, RaycastHit* out, int cap, float dist)
      : filter(f), hits(out), capacity(cap), maxDistance(dist) {
    // The base needsCollision checks group and mask in both directions, so an object is found only
    // if its own mask includes kQuery. Scene layers are left to the filter.
    m_collisionFilterGroup = pg::kQuery;
    m_collisionFilterMask = pg::kAll;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) &&
           filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // For a body with several colliders the child number arrives in m_triangleIndex; -1 means
    // Bullet gave no shape detail.
    Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    if (!c) return m_closestHitFraction;
    // Despite its name, m_hitPointLocal is a world position in a convex sweep. The fraction runs
    // from 0 to 1 over the cast, so 0.25 of 40 units gives a distance of 10.
    RaycastHit hit{c, ToGlm(r.m_hitPointLocal), r.m_hitFraction * maxDistance,
                   WorldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject)};
    // Insertion into a sorted list. With capacity 3 and distances 2, 5, 9, a new hit at 4 stops at
    // index 1, 5 moves to the last place, 9 drops out and 2, 4, 5 remain. Equal distances keep
    // their order of arrival.
    int at = count;
    while (at > 0 && hits[at - 1].distance > hit.distance) --at;
    // Only a full buffer gets here, when the new hit is no nearer than its last entry.
    if (at >= capacity) return m_closestHitFraction;
    for (int k = std::min(count, capacity - 1); k > at; --k) hits[k] = hits[k - 1];
    hits[at] = hit;
    if (count < capacity) ++count;
    // Once the buffer is full, only hits nearer than its farthest can still get in.
    if (count == capacity) m_closestHitFraction = hits[capacity - 1].distance / maxDistance;
    // Bullet skips whatever lies beyond this fraction. It stays at its starting value until the
    // buffer fills, so farther hits keep coming in until then.
    return m_closestHitFraction;
  }

  QueryFilter filter;
  RaycastHit* hits;
  int capacity;
  float maxDistance;
  int count = 0;
};

// Keeps only the nearest hit, as its base class does, and adds the child number, which the base
// does not store.
struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {
    m_collisionFilterGroup = pg::kQuery;
    m_collisionFilterMask = pg::kAll;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) &&
           filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet reports a hit only when it is nearer than the last one, so the final call leaves
    // child and the base's m_collisionObject describing the same hit.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  QueryFilter filter;
  int child = -1;
};

}  // namespace

int PhysicsWorld::BoxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                          RaycastHit* hits, int maxHits, float maxDistance, uint32_t layerMask,
                          const glm::quat& orientation, const SceneObject* ignore, bool hitTriggers) {
  const float length = glm::length(direction);
  // The negated comparisons also turn away NaN, which would pass a plain "less than" test. A
  // direction of almost no length cannot be normalised.
  if (!hits || maxHits <= 0 || !(length > 1e-6f) || !(maxDistance > 0.0f)) return 0;
  Sync();
  // Hit distances are scaled by this clamped value, so it must match the end point given to
  // Bullet.
  const float distance = std::min(maxDistance, kFarthest);
  const glm::vec3 dir = direction / length;
  // Negative extents are mirrored and flat ones raised to 1e-3, so the swept box has some
  // thickness on each axis.
  btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), glm::vec3(1e-3f))));
  const btVector3 half = box.getHalfExtentsWithMargin();
  // The margin is held to half the thinnest half extent: at 0.02 it is at most 0.01. setMargin
  // keeps the outer size of the box.
  box.setMargin(std::min({box.getMargin(), half.x() * 0.5f, half.y() * 0.5f, half.z() * 0.5f}));
  const glm::quat q = glm::normalize(orientation);
  SweepCollector collector({layerMask, ignore, hitTriggers}, hits, maxHits, distance);
  // Both ends use the same rotation, so the box slides along the cast without turning.
  bt_->world->convexSweepTest(&box, ToBt(center, q), ToBt(center + dir * distance, q), collector);
  return collector.count;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, const SceneObject* ignore, bool hitTriggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return false;
  Sync();
  const float distance = std::min(maxDistance, kFarthest);
  const btVector3 from = ToBt(origin);
  // Dividing by the length first makes the ray's reach depend on distance alone, however long the
  // direction is.
  const btVector3 to = ToBt(origin + direction / length * distance);
  RayCollector collector(from, to, {layerMask, ignore, hitTriggers});
  bt_->world->rayTest(from, to, collector);
  if (!collector.hasHit()) return false;
  Collider* c = ColliderOf(collector.m_collisionObject, collector.child);
  // On every false return the caller's hit is left untouched.
  if (!c) return false;
  // The base callback has already turned the normal into world space, hence the fixed true.
  hit = {c, ToGlm(collector.m_hitPointWorld), collector.m_closestHitFraction * distance,
         WorldNormal(collector.m_hitNormalWorld, true, collector.m_collisionObject)};
  return true;
}

}  // namespace engine
