// The firefighter's animator and spray holder.
#include "game/gameplay/PlayerView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEffect.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"

// Drives the firefighter's animator and spray effect. Start derives the holder's two rotations,
// and SetWater passes through ChangeWaterState, which turns the holder and triggers the pose when
// the state changes. OpenDoor and SetIdle form a pair: the first takes the weight off a layer for
// the kick, the second restores it.
void PlayerView::Register() {
  engine::RegisterComponent<PlayerView>("PlayerView")
      .Field("normalEul", &PlayerView::normalEul)
      .Field("waterEul", &PlayerView::waterEul);
}

void PlayerView::Awake() {
  anim = gameObject().GetComponent<engine::Animator>();
  psWater = gameObject().GetComponentInChildren<engine::ParticleEffect>(true);
}

engine::Transform* PlayerView::Holder() const {
  engine::ParticleEffect* ps = psWater.Get();
  return ps ? ps->transform().parent() : nullptr;
}

void PlayerView::Start() {
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
  if (!psWater) psWater = gameObject().GetComponentInChildren<engine::ParticleEffect>(true);
  if (engine::Transform* holder = Holder()) {
    normalQua = holder->localRotation();
    holder->SetLocalEulerAngles(waterEul);
    waterlQua = holder->localRotation();
    holder->SetLocalEulerAngles(normalEul);
  }
  if (engine::Animator* a = anim.Get()) layerIndex = a->GetLayerIndex("cenLayer");
  if (engine::ParticleEffect* ps = psWater.Get()) authoredSpeed_ = ps->startSpeed;
  started_ = true;
  SetWater(false);
}

void PlayerView::SetWalkBlend(float value) {
  if (engine::Animator* a = anim.Get()) a->SetFloat("WalkBlend", value);
}

void PlayerView::SetWater(bool isActive) {
  if (engine::ParticleEffect* ps = psWater.Get()) ps->gameObject().SetActive(isActive);
  // The hiss loops for as long as the hose sprays.
  SoundMgr::Loop(SoundNames::Spray, isActive);
  ChangeWaterState(isActive);
}

void PlayerView::ChangeWaterState(bool water) {
  engine::Animator* a = anim.Get();
  // Extinguishing calls SetWater repeatedly, so an unchanged state must not restart the turn or
  // fire the trigger again.
  if (water == isWater) {
    // A figure left in the spray pose goes back to idle.
    if (!isWater && a && a->GetCurrentStateName(0) == "Right_fire") SetFire(false);
    return;
  }
  isWater = water;
  if (engine::Transform* holder = Holder()) {
    engine::DOLocalRotateQuaternion(*holder, water ? waterlQua : normalQua, 0.3f);
  }
  SetFire(water);
}

void PlayerView::AimWater(const glm::vec3& world) {
  aiming_ = true;
  aim_ = world;
}

void PlayerView::AimNowhere() {
  aiming_ = false;
  if (engine::ParticleEffect* ps = psWater.Get(); ps && authoredSpeed_ > 0.0f) ps->startSpeed = authoredSpeed_;
}

void PlayerView::LateUpdate() {
  engine::ParticleEffect* ps = psWater.Get();
  engine::Transform* holder = Holder();
  if (!aiming_ || !isWater || !ps || !holder) return;
  // Each drop lives as long as authored and is thrown so that it lands on the aim as it dies: the stream
  // arcs from the nozzle and ends in what it hits, near or far, high or low.
  const float life = ps->startLifetime();
  if (life <= 0.0f) return;
  const glm::vec3 from = ps->transform().position();
  const float drop = 0.5f * kGravity * ps->gravityModifier * life * life;
  const glm::vec3 throwTo = aim_ + glm::vec3(0.0f, drop, 0.0f) - from;
  const float distance = glm::length(throwTo);
  if (distance < 1e-3f) return;
  // The effect emits along its own up: the holder turns so that up points along the throw.
  const glm::quat sprayLocal = ps->transform().localRotation();
  const glm::quat spray(glm::vec3(0.0f, 1.0f, 0.0f), throwTo / distance);
  holder->SetRotation(spray * glm::inverse(sprayLocal));
  ps->startSpeed = std::min(authoredSpeed_, distance / life);
}

void PlayerView::SetFire(bool isFire) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(isFire ? "Fire" : "Idle");
}

void PlayerView::OpenDoor() {
  engine::Animator* a = anim.Get();
  if (!a) return;
  if (layerIndex >= 0) a->SetLayerWeight(layerIndex, 0.0f);
  a->SetTrigger("Kick");
}

void PlayerView::SetIdle() {
  engine::Animator* a = anim.Get();
  if (!a) return;
  if (layerIndex >= 0) a->SetLayerWeight(layerIndex, 1.0f);
  a->SetTrigger("Idle");
}
