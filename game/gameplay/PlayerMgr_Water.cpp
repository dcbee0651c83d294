// The water tank: spraying the current fire, refilling at the fire engine, the empty-tank warning.
#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Camera.h"
#include "game/data/ObjectPool.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/PlayerView.h"
#include "game/gameplay/WaterProxy.h"

namespace {

constexpr float kCameraShiftX = 1.0f;
constexpr float kCameraShiftTime = 0.5f;
constexpr float kRefillPerRate = 5.0f;  // refill speed is five times the extinguishing rate
constexpr const char* kDropTemplate = "Water";
constexpr float kFaceFireTime = 0.2f;

// The camera's sideways shift toward the current fire; a new shift replaces the running one.
engine::Tween g_cameraShift;

void ShiftCamera(engine::Camera* camera, float x) {
  if (camera == nullptr) return;
  g_cameraShift.Kill();
  g_cameraShift = engine::DOLocalMoveX(camera->transform(), x, kCameraShiftTime);
}

}  // namespace

void PlayerMgr::AddFire(FireProxy* newFire) {
  fire = newFire;
  if (newFire == nullptr || trPlayer == nullptr) return;
  ShiftCamera(camera.Get(), newFire->transform().position().x > trPlayer->position().x ? kCameraShiftX : -kCameraShiftX);
}

void PlayerMgr::RemoveFire() {
  if (FireProxy* current = fire.Get()) current->SetSteam(false);
  fire = nullptr;
  ShiftCamera(camera.Get(), 0.0f);
}

void PlayerMgr::Extinguishing() {
  FireProxy* current = fire.Get();
  if (current != nullptr && current->gameObject().isDestroyPending()) current = nullptr;
  if (current == nullptr || curWater <= 0.0f || isElevatorMove) {
    if (playerView) {
      playerView->AimNowhere();
      playerView->SetWater(false);
    }
    if (curWater <= 0.0f) {
      MainWindowHooks::ShowRed(true);
      if (state == PlayerState::Building) ShowWarning();
    }
    return;
  }
  if (playerView) {
    playerView->AimWater(current->AimPoint());
    playerView->SetWater(true);
  }
  // Standing still, the figure turns to the fire's side so the hose plainly points at it.
  if (offset == glm::vec3(0.0f) && trPlayer) {
    TurnCharacter({0.0f, current->transform().position().x > trPlayer->position().x ? 90.0f : -90.0f, 0.0f},
                  kFaceFireTime);
  }
  curWater -= engine::Time::deltaTime();
  MainWindowHooks::ChangeWaterFill(curWater / maxWater);
  current->SetSteam(true);
  current->ReduceFire(reduceWaterSpeed);
}

void PlayerMgr::AddWater() {
  if (!isAddWater) return;
  if (curWater >= maxWater) {
    ChangeAddWaterState(false);
    return;
  }
  const float dt = engine::Time::deltaTime();
  curWater += dt * reduceWaterSpeed * kRefillPerRate;
  MainWindowHooks::ChangeWaterFill(curWater / maxWater);
  MainWindowHooks::ShowRed(false);
  if (addTimer < addWaterInter) {
    addTimer += dt;
    return;
  }
  addTimer = 0.0f;
  ObjectPool& pool = ObjectPool::Instance();
  engine::SceneObject* drop = pool.GetGO(std::nullopt, kDropTemplate, pool.PoolTrans(), false);
  if (drop == nullptr) return;  // the pool has logged the missing template
  WaterProxy* proxy = drop->GetComponent<WaterProxy>();
  if (proxy == nullptr) proxy = drop->AddComponent<WaterProxy>();
  proxy->SetTarget(trPlayer.Get());
}

void PlayerMgr::ChangeAddWaterState(bool isAdd) {
  // The gush as the hose at the fire engine starts filling a tank that has room.
  if (isAdd && !isAddWater && curWater < maxWater) SoundMgr::Play(SoundNames::Refill);
  isAddWater = isAdd;
  if (goDrop) goDrop->SetActive(isAdd);
  if (goWaterCircle) goWaterCircle->SetActive(isAdd);
  if (isAdd) {
    MainWindowHooks::ShowRed(false);
    CloseWarning();
  }
}

void PlayerMgr::ShowWarning() {
  if (trCanvasContainer) trCanvasContainer->gameObject().SetActive(true);
}

void PlayerMgr::CloseWarning() {
  if (trCanvasContainer) trCanvasContainer->gameObject().SetActive(false);
}
