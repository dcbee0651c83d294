// A fire of a level: shrinking, coins, going out for good, and the firefighter entering and leaving it.
#include "game/gameplay/FireProxy.h"

#include <string>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/data/LocalSave.h"
#include "engine/render/Camera.h"
#include "game/core/ToolMgr.h"
#include "game/data/SaveKeys.h"
#include "game/economy/OwedGold.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"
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

void FireProxy::ReduceFire(float speed) {
  // Out is tested before this frame's reduction: the fire goes out on the sprayed frame after it passes.
  if (fireProgress <= OutProgress) {
    isComplete = true;
    LocalSave::SetInt(KeyOf(id), 1);
    gameObject().SetActive(false);
    PlayerMgr::Instance().RemoveFire();
    if (Target* room = target.Get()) room->OnFireClose();
    if (goSteam) goSteam->SetActive(false);
    return;
  }
  if (goSteam) goSteam->SetActive(true);
  const float step = engine::Time::deltaTime() * speed;
  fireProgress -= step;
  if (fire) fire->SetLocalScale(originScale * fireProgress);
  goldProgress += step;
  if (goldProgress > CoinStep) {
    goldProgress = 0.0f;  // the excess is dropped
    ShownGold::Handle flight;
    if (engine::Camera* cam = engine::Camera::main()) {
      flight = MainWindowHooks::FlyGold(cam->WorldToScreenPoint(transform().position()), CoinGold, 1, false);
    }
    // Owed from now, paid when the coin reaches the counter, whatever happens to the fire meanwhile (a
    // stop before it lands pays it at the next start).
    OwedGold::Book(CoinGold);
    ToolMgr::Instance().DelayCallBack([flight] {
      ShownGold::Instance().Credit(flight);
      OwedGold::Pay(CoinGold);
    }, CoinDelay);
  }
}

void FireProxy::SetSteam(bool isActive) {
  if (goSteam) goSteam->SetActive(isActive);
}

glm::vec3 FireProxy::AimPoint() const {
  // The flames stand on the fire's foot and shrink toward it: their middle sinks with them.
  constexpr glm::vec3 kFlameMiddle{0.0f, 0.6f, 0.25f};
  return fire ? fire->TransformPoint(kFlameMiddle) : transform().position();
}

void FireProxy::Reset() { LocalSave::SetInt(KeyOf(id), 0); }

void FireProxy::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player") && !isComplete) PlayerMgr::Instance().AddFire(this);
}

void FireProxy::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player") && !isComplete) PlayerMgr::Instance().RemoveFire();
}
