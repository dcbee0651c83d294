// Which kinds of collision objects Bullet may pair: the filter groups every physics object joins.
#pragma once

namespace engine::physics_groups {

// Bullet's default filters drop static-versus-kinematic pairs, which would blind triggers to
// tweened kinematic bodies; these groups say exactly who may meet whom.
constexpr int kStatic = 1 << 0;          // solid collider with no body: walls, floors, obstacles
constexpr int kDynamic = 1 << 1;         // simulated body
constexpr int kKinematic = 1 << 2;       // body moved by its transform
constexpr int kLooseTrigger = 1 << 3;    // trigger with no body above it
constexpr int kBodyTrigger = 1 << 4;     // trigger riding on a body (its own object or an ancestor)
constexpr int kQuery = 1 << 5;           // ray and box casts
constexpr int kAll = kStatic | kDynamic | kKinematic | kLooseTrigger | kBodyTrigger | kQuery;

constexpr int MaskFor(int group) {
  switch (group) {
    case kStatic: return kDynamic | kBodyTrigger | kQuery;
    case kDynamic: return kAll;
    case kKinematic: return kDynamic | kLooseTrigger | kBodyTrigger | kQuery;
    case kLooseTrigger: return kDynamic | kKinematic | kBodyTrigger | kQuery;
    case kBodyTrigger: return kAll;
    default: return kAll;
  }
}

}  // namespace engine::physics_groups
