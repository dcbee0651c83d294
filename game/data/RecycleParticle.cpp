// Returning played-out effects to the pool on the routine host.
#include "game/data/RecycleParticle.h"

#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEffect.h"
#include "game/core/CoDelegator.h"
#include "game/data/ObjectPool.h"

void RecycleParticle::Awake() { ps = gameObject().GetComponent<engine::ParticleEffect>(); }

void RecycleParticle::OnEnable() { StopEffect(); }

void RecycleParticle::OnDisable() { StopEffect(); }

void RecycleParticle::StopEffect() const {
  if (engine::ParticleEffect* effect = ps.Get()) effect->Stop(true, true);
}

void RecycleParticle::Play() {
  engine::ParticleEffect* effect = ps.Get();
  if (effect == nullptr) return;
  effect->Play(true);
  CoDelegator::Coroutine(WaitAndRecycle(this, effect->duration() + effect->startLifetime()));
}

engine::Routine RecycleParticle::WaitAndRecycle(engine::Ref<RecycleParticle> self, float seconds) {
  co_await engine::WaitSeconds{seconds};
  // The routine host outlives the effect; an effect destroyed meanwhile is simply not returned.
  if (RecycleParticle* recycler = self.Get()) recycler->Recycle();
}

void RecycleParticle::Recycle() { ObjectPool::Instance().Recycle(&gameObject(), true); }

void RecycleParticle::OnRecyclePaticle(const MsgArgs&) { Recycle(); }
