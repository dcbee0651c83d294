// A room of a level: door, fire, people, and the rescue once its fire is out.
#include "game/gameplay/Target.h"

#include <string>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/gameplay/FireProxy.h"
#include "game/core/CoDelegator.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerMgr.h"

namespace {
std::string TargetKey(int32_t id) { return SaveKeys::TARGET + std::to_string(id); }
std::string HumanSavedKey(int32_t id) { return SaveKeys::HUMAN_SAVED + std::to_string(id); }
}  // namespace

void Target::Register() { engine::RegisterComponent<Target>("Target"); }

void Target::Awake() {
  door = transform().Find("Door/polySurface10");
  if (door) door->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  engine::Transform* fireChild = transform().Find("Fire");
  fire = fireChild ? fireChild->gameObject().GetComponent<FireProxy>() : nullptr;
  humanList.clear();
  gameObject().GetComponentsInChildren(humanList, true);
  if (fire) fire->target = this;
  isComplete = false;
}

void Target::SetId(int32_t value) {
  id = value;
  for (size_t i = 0; i < humanList.size(); ++i) humanList[i]->SetId(id, static_cast<int32_t>(i));
  isComplete = LocalSave::GetBool(TargetKey(id), false);
  isHumanSaved = LocalSave::GetBool(HumanSavedKey(id), false);
  if (isComplete) OpenDoor();
}

void Target::OpenDoor() {
  if (door) door->gameObject().SetActive(false);
}

void Target::OnFireClose() { CoDelegator::Coroutine(SaveMan(), "SaveMan"); }

engine::Routine Target::SaveMan() {
  // The room may go with its level while the routine waits; it is looked up again after every wait.
  const engine::Ref<Target> self = this;
  LocalSave::SetBool(TargetKey(id), true);
  co_await PlayerMgr::Instance().OpenDoor(transform().position().x, this);
  if (!self) co_return;
  isHumanSaved = true;
  for (size_t i = 0; i < humanList.size(); ++i) {
    if (PlayerMgr::Instance().SaveHuman(humanList[i])) {
      co_await engine::WaitSeconds{JoinInterval};
      if (!self) co_return;
    } else {
      isHumanSaved = false;
    }
  }
  isComplete = true;
  LocalSave::SetBool(HumanSavedKey(id), isHumanSaved);
}

void Target::Reset() {
  LocalSave::SetBool(TargetKey(id), false);
  LocalSave::SetBool(HumanSavedKey(id), false);
  for (Human* h : humanList) h->Reset();
}

void Target::OnTriggerEnter(engine::Collider& other) {
  // Only a finished room with people left behind offers them again; the store key stays as the routine left it.
  if (!other.gameObject().CompareTag("Player") || !isComplete || isHumanSaved) return;
  isHumanSaved = true;
  for (Human* h : humanList) {
    if (!h->isSaved && !PlayerMgr::Instance().SaveHuman(h)) isHumanSaved = false;
  }
}
