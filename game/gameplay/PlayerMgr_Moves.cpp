// The scripted moves: onto the elevator platform, between floors, off the platform into a floor,
// in from the ground area and out of the building. Each is a routine that reads in the order it plays,
// waiting on its tweens; all of them start through StartMove, which holds the busy flag meanwhile.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "game/core/CoDelegator.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

constexpr float kCorridorZ = -16.5f;    // the ground-floor corridor
constexpr float kOutsideZ = -14.0f;     // just in front of the building front
constexpr float kSquareHalfX = 6.4f;    // a walk out ends this far from the middle at most, clear of the kerbs
constexpr float kGroundFloorY = 0.4f;
constexpr float kStepOffX = 2.0f;       // where a step off the platform lands, either side
constexpr float kRideSpeed = 1.5f;      // the platform, units per second
constexpr float kTurnTime = 0.3f;

}  // namespace

float PlayerMgr::FloorHeight(int32_t floor) {
  switch (floor) {
    case 2: return 3.8f;
    case 3: return 7.3f;
    default: return 0.4f;
  }
}

// ---- The one scripted move at a time ------------------------------------------------------------

bool PlayerMgr::StartMove(engine::Routine move) {
  if (isElevatorMove) return false;
  move_ = CoDelegator::Coroutine(WhileBusy(std::move(move)));
  return true;
}

void PlayerMgr::StopMove() {
  CoDelegator::StopCoroutineEx(move_);
  SoundMgr::Loop(SoundNames::ElevatorHum, false);
  move_ = {};
  isElevatorMove = false;
}

engine::Routine PlayerMgr::WhileBusy(engine::Routine move) {
  isElevatorMove = true;
  co_await std::move(move);
  isElevatorMove = false;
}

void PlayerMgr::StartWalking() {
  StopTurn();
  SetWalkBlend(1.0f);
  SetHumanWalk(true);
}

// ---- The moves --------------------------------------------------------------------------------------

void PlayerMgr::MoveToElevator(const glm::vec3& pos) {
  if (state == PlayerState::Elevator || isElevatorMove || !trPlayer) return;
  StartMove(WalkOntoPlatform(pos));
}

engine::Routine PlayerMgr::WalkOntoPlatform(glm::vec3 pos) {
  ChangeState(PlayerState::Elevator, 0.3f);
  StartWalking();
  co_await engine::DOMove(*trPlayer, pos, glm::length(pos - trPlayer->position()) / maxSpeed);

  if (trCharacter) engine::DOLocalRotate(*trCharacter, glm::vec3(0.0f), kTurnTime);
  SetWalkBlend(0.0f);
  float longest = 0.0f;
  ElevatorView* elevator = LevelMgr::Instance().elevator.Get();
  for (size_t i = 0; i < humanList.size(); ++i) {
    Human* human = humanList[i].Get();
    if (!human || !elevator || i >= elevator->posList.size()) continue;
    engine::SceneObject* place = elevator->posList[i].Get();
    if (!place) continue;
    const glm::vec3 p = place->transform().position();
    const float t = glm::length(p - human->transform().position()) / maxSpeed;
    human->MoveToTarget(p, t);
    longest = std::max(longest, t);
  }
  // The move ends when the slowest follower has reached its place.
  co_await engine::WaitSeconds{longest};
  isWalk = false;
}

void PlayerMgr::ChangeFloor(int32_t floor) {
  if (isElevatorMove || !trPlayer) return;
  CullForeground();
  StartMove(Ride(FloorHeight(floor), floor));
}

engine::Routine PlayerMgr::Ride(float y, int32_t floor) {
  const float d = std::abs(y - trPlayer->position().y) / kRideSpeed;
  if (ElevatorView* elevator = LevelMgr::Instance().elevator.Get()) elevator->ChangeFloor(floor, d);
  const engine::Tween ride = engine::DOMoveY(*trPlayer, y, d).SetEase(engine::Ease::Linear);
  // The followers ride along; each takes up its follow spot again once up, even if the move is cut short.
  for (const auto& ref : humanList) {
    Human* human = ref.Get();
    if (!human) continue;
    engine::Ref<Human> follower = human;
    engine::DOMoveY(human->transform(), y, d).SetEase(engine::Ease::Linear).OnComplete([follower] {
      if (Human* h = follower.Get()) h->SetTargetPos();
    });
  }
  SoundMgr::Loop(SoundNames::ElevatorHum, true);
  co_await ride;
  SoundMgr::Loop(SoundNames::ElevatorHum, false);
  SoundMgr::Play(SoundNames::ElevatorStop);
}

void PlayerMgr::MoveToBuilding(bool isRight) {
  if (isElevatorMove || !trPlayer || !trCharacter) return;
  StartMove(StepOffPlatform(isRight));
}

engine::Routine PlayerMgr::StepOffPlatform(bool isRight) {
  StartWalking();
  co_await engine::DOLocalRotate(*trCharacter, {0.0f, isRight ? -90.0f : 90.0f, 0.0f}, kTurnTime);
  // The step off always lasts as long as a two-unit walk, whatever the platform's x.
  co_await engine::DOMoveX(*trPlayer, isRight ? -kStepOffX : kStepOffX, kStepOffX / maxSpeed);

  SetWalkBlend(0.0f);
  isWalk = false;
  for (const auto& ref : humanList) {
    if (Human* human = ref.Get()) human->isFollw = true;
  }
  ChangeState(PlayerState::Building, 0.3f);
}

void PlayerMgr::MoveToBuilding() {
  if (isElevatorMove || !trPlayer || !trCharacter) return;
  StartMove(WalkIn());
}

engine::Routine PlayerMgr::WalkIn() {
  StartWalking();
  const float d = std::abs(kCorridorZ - trPlayer->position().z) / maxSpeed;
  engine::DOMoveY(*trPlayer, kGroundFloorY, d);
  engine::DOLocalRotate(*trCharacter, {0.0f, 180.0f, 0.0f}, kTurnTime);
  ChangeState(PlayerState::Building, d);
  co_await engine::DOMoveZ(*trPlayer, kCorridorZ, d).SetEase(engine::Ease::Linear);

  SetWalkBlend(0.0f);
  SetHumanWalk(false);
  float yaw = -90.0f;
  // Inside, the figure turns toward the fire it is standing at.
  if (FireProxy* current = fire.Get()) yaw = trPlayer->position().x - current->transform().position().x > 0.0f ? -90.0f : 90.0f;
  co_await engine::DOLocalRotate(*trCharacter, {0.0f, yaw, 0.0f}, kTurnTime);
}

void PlayerMgr::ExitBuilding() {
  if (isElevatorMove || !trPlayer || !trCharacter) return;
  StartMove(WalkOut());
}

engine::Routine PlayerMgr::WalkOut() {
  StartWalking();
  const float t = std::abs(kOutsideZ - trPlayer->position().z) / maxSpeed;
  co_await engine::DOLocalRotate(*trCharacter, glm::vec3(0.0f), kTurnTime);

  const engine::Tween walk = engine::DOMoveZ(*trPlayer, kOutsideZ, t).SetEase(engine::Ease::Linear);
  // From a corridor's far end the walk out bends in, so it ends on the square and not past its kerbs.
  const float x = trPlayer->position().x;
  const float onSquare = std::clamp(x, -kSquareHalfX, kSquareHalfX);
  if (onSquare != x) engine::DOMoveX(*trPlayer, onSquare, t).SetEase(engine::Ease::Linear);
  ChangeState(PlayerState::Square, t);
  co_await walk;

  if (!isTouch) SetWalkBlend(0.0f);
  isWalk = false;
  for (const auto& ref : humanList) {
    if (Human* human = ref.Get()) human->isFollw = true;
  }
}
