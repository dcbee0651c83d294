// A fire of a level: shrinks while sprayed, pays a coin per fifth, and once out stays out for the level.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Target;

class FireProxy : public engine::Component {
 public:
  float fireProgress = 1.0f;  // 1 = full; out at or below 0.01
  glm::vec3 originScale{1.0f};
  engine::Transform* fire = nullptr;  // child "Fire": the flames that shrink
  engine::Ref<Target> target;         // the room whose door this fire blocks
  bool isComplete = false;
  int32_t id = 0;
  float goldProgress = 0.0f;  // extinguishing done since the last coin
  engine::SceneObject* goSteam = nullptr;  // child "Fire/Steam"

  static constexpr float OutProgress = 0.01f;
  static constexpr float CoinStep = 0.2f;
  static constexpr int32_t CoinGold = 5;
  static constexpr float CoinDelay = 1.5f;

  static void Register();

  void Awake() override;
  // Takes the id within the level; a fire stored as out is hidden.
  void SetId(int32_t id);
  void SetTarget(Target* target);
  // One sprayed frame at extinguishing rate `speed`.
  void ReduceFire(float speed);
  void SetSteam(bool isActive);
  // Where a stream hits the flames: the middle of what is left of them, on their face to the corridor.
  glm::vec3 AimPoint() const;
  // Forgets that the fire was put out (after a won level); nothing visible changes.
  void Reset();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
