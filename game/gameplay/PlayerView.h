// The firefighter's looks: walking blend, the spray pose with its turned holder, the kick and idle.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class ParticleEffect;
class Transform;
}  // namespace engine

class PlayerView : public engine::Component {
 public:
  static void Register();

  engine::Ref<engine::Animator> anim;
  // The spray; its parent is the holder that turns between the two orientations below.
  engine::Ref<engine::ParticleEffect> psWater;
  glm::vec3 normalEul{214.582f, 2.74f, 118.13f};
  glm::vec3 waterEul{214.582f, -25.51f, 118.13f};
  glm::quat normalQua{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat waterlQua{1.0f, 0.0f, 0.0f, 0.0f};
  bool isWater = false;
  int32_t layerIndex = -1;

  void Awake() override;
  void Start() override;
  // After the animator and the holder's turn: points the stream at the aim.
  void LateUpdate() override;

  void SetWalkBlend(float value);
  void SetWater(bool isActive);
  void ChangeWaterState(bool water);
  void SetFire(bool isFire);
  // While spraying, the stream goes from the nozzle to `world` and ends there; AimNowhere lets it fly
  // along the holder as authored.
  void AimWater(const glm::vec3& world);
  void AimNowhere();
  static constexpr float kGravity = 9.81f;
  // One kick at a door: the upper-body layer lets go so the whole figure kicks.
  void OpenDoor();
  void SetIdle();

 private:
  engine::Transform* Holder() const;
  bool started_ = false;
  bool aiming_ = false;
  glm::vec3 aim_{0.0f};
  float authoredSpeed_ = 0.0f;
};
