// The scripted moves: onto the elevator platform, between floors, off the platform into a floor,
// in from the ground area and out of the building. Each holds the busy flag from its start to its end.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "game/core/ToolMgr.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

constexpr float kCorridorZ = -16.5f;    // the ground-floor corridor
constexpr float kOutsideZ = -14.0f;     // just in front of the building front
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

void PlayerMgr::MoveToElevator(const glm::vec3& pos) {
  if (state == PlayerState::Elevator || isElevatorMove || !trPlayer) return;
  ChangeState(PlayerState::Elevator, 0.3f);
  isElevatorMove = true;
  StopTurn();
  SetWalkBlend(1.0f);
  SetHumanWalk(true);
  const float d = glm::length(pos - trPlayer->position()) / maxSpeed;
  engine::DOMove(*trPlayer, pos, d).OnComplete([this] {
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
    ToolMgr::Instance().DelayCallBack(
        [this] {
          isWalk = false;
          isElevatorMove = false;
        },
        longest);
  });
}

void PlayerMgr::ChangeFloor(int32_t floor) {
  if (isElevatorMove || !trPlayer) return;
  const float y = FloorHeight(floor);
  isElevatorMove = true;
  const float d = std::abs(y - trPlayer->position().y) / kRideSpeed;
  if (ElevatorView* elevator = LevelMgr::Instance().elevator.Get()) elevator->ChangeFloor(floor, d);
  engine::DOMoveY(*trPlayer, y, d).SetEase(engine::Ease::Linear).OnComplete([this] { isElevatorMove = false; });
  for (const auto& ref : humanList) {
    Human* human = ref.Get();
    if (!human) continue;
    engine::Ref<Human> follower = human;
    engine::DOMoveY(human->transform(), y, d).SetEase(engine::Ease::Linear).OnComplete([follower] {
      if (Human* h = follower.Get()) h->SetTargetPos();
    });
  }
}

void PlayerMgr::MoveToBuilding(bool isRight) {
  if (isElevatorMove || !trPlayer || !trCharacter) return;
  isElevatorMove = true;
  StopTurn();
  SetWalkBlend(1.0f);
  SetHumanWalk(true);
  engine::DOLocalRotate(*trCharacter, {0.0f, isRight ? -90.0f : 90.0f, 0.0f}, kTurnTime).OnComplete([this, isRight] {
    // The step off always lasts as long as a two-unit walk, whatever the platform's x.
    engine::DOMoveX(*trPlayer, isRight ? -kStepOffX : kStepOffX, kStepOffX / maxSpeed).OnComplete([this] {
      SetWalkBlend(0.0f);
      isElevatorMove = false;
      isWalk = false;
      for (const auto& ref : humanList) {
        if (Human* human = ref.Get()) human->isFollw = true;
      }
      ChangeState(PlayerState::Building, 0.3f);
    });
  });
}

void PlayerMgr::MoveToBuilding() {
  if (isElevatorMove || !trPlayer || !trCharacter) return;
  isElevatorMove = true;
  StopTurn();
  SetWalkBlend(1.0f);
  SetHumanWalk(true);
  const float d = std::abs(kCorridorZ - trPlayer->position().z) / maxSpeed;
  engine::DOMoveY(*trPlayer, kGroundFloorY, d);
  engine::DOLocalRotate(*trCharacter, {0.0f, 180.0f, 0.0f}, kTurnTime);
  ChangeState(PlayerState::Building, d);
  engine::DOMoveZ(*trPlayer, kCorridorZ, d).SetEase(engine::Ease::Linear).OnComplete([this] {
    SetWalkBlend(0.0f);
    SetHumanWalk(false);
    float yaw = -90.0f;
    // Inside, the figure turns toward the fire it is standing at.
    if (FireProxy* current = fire.Get()) yaw = trPlayer->position().x - current->transform().position().x > 0.0f ? -90.0f : 90.0f;
    engine::DOLocalRotate(*trCharacter, {0.0f, yaw, 0.0f}, kTurnTime).OnComplete([this] { isElevatorMove = false; });
  });
}

void PlayerMgr::ExitBuilding() {
  if (isElevatorMove || !trPlayer || !trCharacter) return;
  isElevatorMove = true;
  StopTurn();
  SetWalkBlend(1.0f);
  SetHumanWalk(true);
  const float t = std::abs(kOutsideZ - trPlayer->position().z) / maxSpeed;
  engine::DOLocalRotate(*trCharacter, glm::vec3(0.0f), kTurnTime).OnComplete([this, t] {
    engine::DOMoveZ(*trPlayer, kOutsideZ, t).SetEase(engine::Ease::Linear).OnComplete([this] {
      isElevatorMove = false;
      if (!isTouch) SetWalkBlend(0.0f);
      isWalk = false;
      for (const auto& ref : humanList) {
        if (Human* human = ref.Get()) human->isFollw = true;
      }
    });
    ChangeState(PlayerState::Square, t);
  });
}
