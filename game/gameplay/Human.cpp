// A person of a room: ids and persistence, following, and the delivery walk.
#include "game/gameplay/Human.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"

void Human::Register() {
  engine::RegisterComponent<Human>("Human").Field("speed", &Human::speed).Field("smoothTime", &Human::smoothTime);
}

void Human::Awake() {
  anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  targetPos = transform().position();
}

std::string Human::SaveKey() const {
  return SaveKeys::HUMAN + std::to_string(targetId) + "_" + std::to_string(id);
}

void Human::SetId(int32_t roomId, int32_t index) {
  targetId = roomId;
  id = index;
  isSaved = LocalSave::GetInt(SaveKey(), 0) == 1;
  gameObject().SetActive(!isSaved);
}

void Human::SetTarget(engine::Transform* value) { target = value ? &value->gameObject() : nullptr; }

void Human::SetWalk(bool walk) {
  isWalk = walk;
  if (anim) anim->SetTrigger(walk ? "Walk" : "Idle");
}

void Human::OnUpdate() {}

void Human::OnSave(const glm::vec3&) {}

void Human::MoveToTarget(const glm::vec3&, float) {}

void Human::SetTargetPos() { targetPos = transform().position(); }

void Human::SaveComplete(const glm::vec3&) {}

void Human::Reset() { LocalSave::SetInt(SaveKey(), 0); }
