// The look of a room's door under the firefighter's boot: a shudder with a puff of dust at each kick,
// and at the last kick the door bursting off its frame and falling flat into the room.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEffect;
class SceneObject;
class Transform;
}  // namespace engine

// On the room's "Door" object, whose origin is the foot of the doorway. The door the room hides when
// it opens is the child "polySurface10"; "Burst" is its look-alike that falls, hidden until then.
class DoorView : public engine::Component {
 public:
  static void Register();

  void Awake() override;
  // A kick the door withstands.
  void Knock();
  // The kick that breaks it open; the room hides the real door at the same moment.
  void Burst();

  // How far the door leans back under a kick, and how far the burst door ends up tipped over.
  static constexpr float kKnockLean = -9.0f;
  static constexpr float kFallenTilt = -86.0f;

 private:
  engine::Ref<engine::SceneObject> burst_;
  engine::Ref<engine::ParticleEffect> dust_;
  engine::Ref<engine::ParticleEffect> chips_;
};
