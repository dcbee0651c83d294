// Drawing interpolating bodies between physics steps: at 60 or 30 frames per second over 50 steps per
// second, a body written back only at steps would stand still on some frames and jump on others.
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

void PhysicsWorld::RecordStepStart() {
  for (RigidBody* b : bodies_) {
    if (!b->interpolate_ || b->isKinematic_) continue;
    b->prevPosition_ = b->syncedPosition_;
    b->prevRotation_ = b->syncedRotation_;
    b->hasSteps_ = true;
  }
}

void PhysicsWorld::BeginFixedSteps() {
  for (RigidBody* b : bodies_) {
    if (!b->showing_) continue;
    b->showing_ = false;
    Transform& t = b->gameObject().transform();
    // Moved by code since it was drawn: that move stands, and the next sync teleports the body.
    if (t.position() != b->shownPosition_ || t.rotation() != b->shownRotation_) {
      b->hasSteps_ = false;
      continue;
    }
    t.SetPosition(b->syncedPosition_);
    t.SetRotation(b->syncedRotation_);
    b->syncedPosition_ = t.position();
    b->syncedRotation_ = t.rotation();
  }
}

void PhysicsWorld::EndFixedSteps(float alpha) {
  for (RigidBody* b : bodies_) {
    if (!b->interpolate_ || b->isKinematic_ || !b->hasSteps_) continue;
    Transform& t = b->gameObject().transform();
    // Moved by code after the last step (a trigger callback): shown where the code put it.
    if (t.position() != b->syncedPosition_ || t.rotation() != b->syncedRotation_) continue;
    t.SetPosition(glm::mix(b->prevPosition_, b->syncedPosition_, alpha));
    t.SetRotation(glm::slerp(b->prevRotation_, b->syncedRotation_, alpha));
    b->showing_ = true;
    b->shownPosition_ = t.position();
    b->shownRotation_ = t.rotation();
  }
}

}  // namespace engine
