// Sends a pooled particle effect back to the pool once it has played out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/MsgArgs.h"

namespace engine {
class ParticleEffect;
}

class RecycleParticle : public engine::Component {
 public:
  // The effect on the same object, taken once when this component is created.
  engine::Ref<engine::ParticleEffect> ps;

  void Awake() override;
  // Shown or hidden, the effect stops emitting and lets what is out finish.
  void OnEnable() override;
  void OnDisable() override;

  // Plays the effect and returns the object to the pool after its duration plus its particles' lifetime.
  void Play();
  void Recycle();
  // Bus-shaped; nothing registers it.
  void OnRecyclePaticle(const MsgArgs& args);

 private:
  static engine::Routine WaitAndRecycle(engine::Ref<RecycleParticle> self, float seconds);
  void StopEffect() const;
};
