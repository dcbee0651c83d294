// Plays the game's one-shot particle effects through the object pool.
#pragma once

#include <glm/glm.hpp>

#include "game/core/Singleton.h"
#include "game/data/ParticleType.h"

namespace engine {
class SceneObject;
class Transform;
class UIRect;
}  // namespace engine

class ParticleMgr : public Singleton<ParticleMgr> {
 public:
  // Under the pool root at world position `spawnPos`; null for None or a missing template.
  engine::SceneObject* CreateParticle(ParticleType type, const glm::vec3& spawnPos);
  // Under `parent` at local position `spawnPos`.
  engine::SceneObject* CreateParticle(ParticleType type, engine::Transform* parent, const glm::vec3& spawnPos);
  // Under the UI element `parent` at anchored position `spawnPos` (canvas units); the effect gets a
  // UI rectangle of its own when its template has none.
  engine::SceneObject* CreateParticle(ParticleType type, const glm::vec2& spawnPos, engine::UIRect* parent);

 private:
  friend class Singleton<ParticleMgr>;
  ParticleMgr() = default;

  engine::SceneObject* Take(ParticleType type, engine::Transform* parent);
};
