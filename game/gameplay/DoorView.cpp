// A kicked door's shudder and its fall.
#include "game/gameplay/DoorView.h"

#include <glm/glm.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/Tween.h"
#include "engine/particles/ParticleEffect.h"

namespace {

constexpr float kLeanTime = 0.05f;     // the boot lands: quick
constexpr float kSettleTime = 0.25f;   // the door springs back
constexpr float kFallTime = 0.32f;     // off its frame and down, gathering speed
constexpr float kBounceTime = 0.08f;   // one small bounce on the floor
constexpr float kBounceTilt = -76.0f;

engine::ParticleEffect* EffectAt(engine::Transform& t, const char* path) {
  engine::Transform* child = t.Find(path);
  return child ? child->gameObject().GetComponent<engine::ParticleEffect>() : nullptr;
}

}  // namespace

void DoorView::Register() { engine::RegisterComponent<DoorView>("DoorView"); }

void DoorView::Awake() {
  engine::Transform& t = transform();
  if (engine::Transform* b = t.Find("Burst")) burst_ = &b->gameObject();
  dust_ = EffectAt(t, "Dust");
  chips_ = EffectAt(t, "Chips");
}

void DoorView::Knock() {
  engine::Transform& t = transform();
  engine::Tween::KillAll(&gameObject());
  // Leans back about its foot and springs upright; the frame shakes off a little dust.
  engine::DOLocalRotate(t, {kKnockLean, 0.0f, 0.0f}, kLeanTime).SetEase(engine::Ease::Linear).OnComplete([self = engine::Ref<DoorView>(this)] {
    if (DoorView* v = self.Get()) engine::DOLocalRotate(v->transform(), glm::vec3(0.0f), kSettleTime).SetEase(engine::Ease::OutBack);
  });
  if (engine::ParticleEffect* d = dust_.Get()) d->Play();
  if (engine::ParticleEffect* c = chips_.Get()) c->Play();
}

void DoorView::Burst() {
  engine::Tween::KillAll(&gameObject());
  transform().SetLocalEulerAngles(glm::vec3(0.0f));
  if (engine::ParticleEffect* d = dust_.Get()) d->Play();
  if (engine::ParticleEffect* c = chips_.Get()) c->Play();
  engine::SceneObject* door = burst_.Get();
  if (door == nullptr) return;
  engine::Transform& t = door->transform();
  engine::Tween::KillAll(door);
  t.SetLocalEulerAngles(glm::vec3(0.0f));
  door->SetActive(true);
  // Tips over backwards about its foot, slaps the floor and bounces once.
  engine::DOLocalRotate(t, {kFallenTilt, 0.0f, 0.0f}, kFallTime).SetEase(engine::Ease::InQuad).OnComplete([ref = engine::Ref<engine::SceneObject>(door)] {
    engine::SceneObject* o = ref.Get();
    if (o == nullptr) return;
    engine::DOLocalRotate(o->transform(), {kBounceTilt, 0.0f, 0.0f}, kBounceTime).OnComplete([ref] {
      if (engine::SceneObject* again = ref.Get()) {
        engine::DOLocalRotate(again->transform(), {kFallenTilt, 0.0f, 0.0f}, kBounceTime).SetEase(engine::Ease::InQuad);
      }
    });
  });
}
