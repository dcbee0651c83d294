// A fire of a level: shrinking, coins, going out for good, and the firefighter entering and leaving it.
#include "game/gameplay/FireProxy.h"

#include <string>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/gameplay/Target.h"

namespace {
std::string KeyOf(int32_t id) { return SaveKeys::FIRE + std::to_string(id); }
}  // namespace

void FireProxy::Register() {
  engine::RegisterComponent<FireProxy>("FireProxy")
      .Field("fireProgress", &FireProxy::fireProgress)
      .Field("goldProgress", &FireProxy::goldProgress);
}

void FireProxy::Awake() {
  fire = transform().Find("Fire");
  engine::Transform* steam = transform().Find("Fire/Steam");
  goSteam = steam ? &steam->gameObject() : nullptr;
  originScale = transform().localScale();
}

void FireProxy::SetId(int32_t value) {
  id = value;
  isComplete = LocalSave::GetInt(KeyOf(id), 0) == 1;
  if (isComplete) gameObject().SetActive(false);
}

void FireProxy::SetTarget(Target* value) { target = value; }

void FireProxy::ReduceFire(float) {}

void FireProxy::SetSteam(bool isActive) {
  if (goSteam) goSteam->SetActive(isActive);
}

void FireProxy::Reset() { LocalSave::SetInt(KeyOf(id), 0); }

void FireProxy::OnTriggerEnter(engine::Collider&) {}

void FireProxy::OnTriggerExit(engine::Collider&) {}
