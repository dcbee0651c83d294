// Taking effects from the pool folder "Particles" and starting them.
#include "game/data/ParticleMgr.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "game/core/Util.h"
#include "game/data/ObjectPool.h"
#include "game/data/RecycleParticle.h"

// Fetches a pooled effect, places it and starts it. The CreateParticle overloads differ in the
// parent and in the coordinates they set; Take does the shared part. Once played, RecycleParticle
// waits out the effect's duration plus start lifetime and returns it to the pool, so callers need
// not do so.
engine::SceneObject* ParticleMgr::Take(ParticleType type, engine::Transform* parent) {
  if (type == ParticleType::None) return nullptr;
  engine::SceneObject* go = ObjectPool::Instance().GetGO("Particles", EnumName(type), parent, false);
  // The CreateParticle overloads use this component without a null test, so it must be attached
  // here.
  if (go != nullptr) Util::AddMissingComponent<RecycleParticle>(go);
  return go;
}

engine::SceneObject* ParticleMgr::CreateParticle(ParticleType type, const glm::vec3& spawnPos) {
  engine::SceneObject* go = Take(type, ObjectPool::Instance().PoolTrans());
  if (go == nullptr) return nullptr;
  // Overrides the world place a reused object kept from its last use; done before Play so the
  // effect starts at the new spot.
  go->transform().SetPosition(spawnPos);
  go->GetComponent<RecycleParticle>()->Play();
  return go;
}

engine::SceneObject* ParticleMgr::CreateParticle(ParticleType type, engine::Transform* parent,
                                                 const glm::vec3& spawnPos) {
  engine::SceneObject* go = Take(type, parent);
  if (go == nullptr) return nullptr;
  go->transform().SetLocalPosition(spawnPos);
  go->GetComponent<RecycleParticle>()->Play();
  return go;
}

engine::SceneObject* ParticleMgr::CreateParticle(ParticleType type, const glm::vec2& spawnPos, engine::UIRect* parent) {
  // A null parent is passed on as a null transform.
  engine::SceneObject* go = Take(type, parent != nullptr ? &parent->transform() : nullptr);
  if (go == nullptr) return nullptr;
  Util::AddMissingComponent<engine::UIRect>(go)->SetAnchoredPosition(spawnPos);
  go->GetComponent<RecycleParticle>()->Play();
  return go;
}
