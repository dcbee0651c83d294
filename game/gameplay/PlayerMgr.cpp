// The firefighter's data, lifecycle, input, per-frame and per-step driving, states, cameras and upgrades.
#include "game/gameplay/PlayerMgr.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/data/LocalSave.h"
#include "game/data/ObjectPool.h"
#include "game/data/SaveKeys.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/DataType.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/OwedGold.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/FireCrackle.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerView.h"

namespace {

constexpr float kPeopleUIScale = 0.00472f;
constexpr float kPanelTime = 0.3f;
constexpr float kTurnTime = 0.1f;
const glm::vec3 kRestartPos{0.0f, 0.0f, -8.0f};

engine::Transform* Child(engine::Transform* root, std::string_view path) {
  if (!root) return nullptr;
  engine::Transform* t = root->Find(path);
  if (!t) engine::Log::Error(fmt::format("Player: {} has no child \"{}\"", root->gameObject().path(), path));
  return t;
}

const engine::PointerEventData& PointerOf(const MsgArgs& args) {
  const auto* data = MsgArg<const engine::PointerEventData*>(args, 0);
  if (!data) throw std::invalid_argument("pointer message without its pointer event");
  return *data;
}

}  // namespace

int32_t PlayerMgr::PeopleNumber() const { return LocalSave::GetInt(SaveKeys::PEOPLE_NUMBER, 0); }

void PlayerMgr::SetPeopleNumber(int32_t value) { LocalSave::SetInt(SaveKeys::PEOPLE_NUMBER, value); }

int32_t PlayerMgr::PeopleDelivering() const { return LocalSave::GetInt(SaveKeys::PEOPLE_DELIVERING, 0); }

void PlayerMgr::SetPeopleDelivering(int32_t value) { LocalSave::SetInt(SaveKeys::PEOPLE_DELIVERING, value); }

// ---- Lifecycle ------------------------------------------------------------------------------------

void PlayerMgr::Init() {
  InitData();
  InitMsg();
}

void PlayerMgr::InitData() {
  engine::SceneObject* goPlayer = ObjectPool::Instance().GetGO(std::nullopt, "Player", ObjectPool::Instance().PoolTrans(), false);
  if (!goPlayer) {
    engine::Log::Error("Player: the template \"Player\" could not be made; there is no firefighter to play");
  } else {
    trPlayer = &goPlayer->transform();
    rig = goPlayer->GetComponent<engine::RigidBody>();
    if (!rig) engine::Log::Error(fmt::format("Player: {} has no RigidBody", goPlayer->path()));
    // Drawn between physics steps, so neither the figure nor the camera riding on it judders.
    if (rig) rig->SetInterpolate(true);
    trCharacter = Child(trPlayer.Get(), "Character");
    trSquareCamera = Child(trPlayer.Get(), "SquareCamera");
    trBuildingCamera = Child(trPlayer.Get(), "BuildingCamera");
    trPeopleUI = Child(trPlayer.Get(), "PeopleUI");
    if (engine::Transform* t = Child(trPeopleUI.Get(), "bgdi/bg/Text")) txtPeopleCount = t->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* t = Child(trPeopleUI.Get(), "bgdi/bg")) imgPeopleFill = t->gameObject().GetComponent<engine::Image>();
    if (engine::Transform* t = Child(trCharacter.Get(), "drop_Fx")) goDrop = &t->gameObject();
    if (engine::Transform* t = Child(trCharacter.Get(), "VipCircle2")) goWaterCircle = &t->gameObject();
    if (trCharacter) {
      if (auto* canvas = trCharacter->gameObject().GetComponentInChildren<engine::Canvas>(true)) {
        trCanvasContainer = &canvas->transform();
      }
      playerView = trCharacter->gameObject().GetComponent<PlayerView>();
      if (!playerView) engine::Log::Error(fmt::format("Player: {} has no PlayerView", trCharacter->gameObject().path()));
    }
  }
  camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("Player: the scene has no main camera");
  } else if (trPlayer) {
    // The camera poses are local to the player object, so the camera rides along on it, on a rig that
    // holds it over the floor inside the building.
    engine::SceneObject* rig = engine::SceneObject::Create("CameraRig", trPlayer.Get());
    cameraRig = rig->AddComponent<CameraRig>();
    camera->transform().SetParent(&rig->transform(), false);
  }
  if (camera && trSquareCamera) {
    camera->transform().SetLocalPosition(trSquareCamera->localPosition());
    camera->transform().SetLocalRotation(trSquareCamera->localRotation());
    if (auto* markerCam = trSquareCamera->gameObject().GetComponent<engine::Camera>()) {
      camera->SetFieldOfView(markerCam->fieldOfView());
    }
  }

  state = PlayerState::Square;
  curFloor = 1;
  rHits.fill(engine::RaycastHit{});
  mask = engine::Layers::GetMask({"Obstacle"});

  // People still following when the game last stopped, or handed over and still walking to the
  // ambulance, are paid for as if delivered, and the counts cleared in the same change so no
  // restart pays them twice. With nobody owed the gold stays as it is, untouched and unannounced.
  {
    LocalSave::Group payout;
    // No more can be owed than the level holds (the level manager has built it), nor less than a
    // full line, and neither count below none.
    const auto* people = FireEngineMgr::Instance().GetCurData().peopleDataInfo.get();
    const int32_t line = defaultHumanNumber + (people ? people->maxLevel : 0);
    const int32_t most = std::max(static_cast<int32_t>(LevelMgr::Instance().humanList.size()), line);
    const int32_t following = LocalSave::GetIntInRange(SaveKeys::PEOPLE_NUMBER, 0, 0, most);
    const int32_t delivering = LocalSave::GetIntInRange(SaveKeys::PEOPLE_DELIVERING, 0, 0, most - following);
    if (const int32_t owed = following + delivering; owed != 0) CurrencyMgr::Instance().AddGold(100 * owed);
    SetPeopleNumber(0);
    if (PeopleDelivering() != 0) SetPeopleDelivering(0);
  }
  // So is the gold of coins still flying then (a pick-up's, a fire's).
  OwedGold::PayAll();

  CloseWarning();
}

void PlayerMgr::InitMsg() {
  messages_.Add(SendType::PointerDown, BroadcastCallBack::Bind(this, &PlayerMgr::OnPointerDown));
  messages_.Add(SendType::Drag, BroadcastCallBack::Bind(this, &PlayerMgr::OnDrag));
  messages_.Add(SendType::PointerUp, BroadcastCallBack::Bind(this, &PlayerMgr::OnPointerUp));
  messages_.Add(SendType::DataChange, BroadcastCallBack::Bind(this, &PlayerMgr::OnDataChange));
}

void PlayerMgr::ClearMsg() { messages_.Clear(); }

void PlayerMgr::Clear() { ClearMsg(); }

void PlayerMgr::StartBattle() {
  MainWindowHooks::ChangeWaterFill(curWater / maxWater);
  for (const UpgradeKind& kind : kUpgradeKinds) ApplyUpgrade(kind.type);
  if (goDrop) goDrop->SetActive(false);
  if (goWaterCircle) goWaterCircle->SetActive(false);
  if (trPeopleUI) {
    engine::DOScale(*trPeopleUI, state == PlayerState::Square ? 0.0f : kPeopleUIScale, kPanelTime);
  }
  // A level won as start-up built it (its last people were still following when the game stopped)
  // has had its start; the next one is reported by the game-over window's next button.
  if (!LevelMgr::Instance().IsWon()) SDKBundle::OnGameStarted(std::to_string(LevelMgr::Instance().Level()));
}

void PlayerMgr::Reset() {
  // The next level starts on the ground whatever the firefighter was doing when the last one was won
  // (a finger held through the win can walk them into the building under the window): any move still
  // running stops, and the ground's state and camera come back.
  StopMove();
  if (trPlayer) engine::Tween::KillAll(&trPlayer->gameObject());
  if (trCharacter) engine::Tween::KillAll(&trCharacter->gameObject());
  curFloor = 1;
  ChangeState(PlayerState::Square, 0.0f);
  if (trPlayer) trPlayer->SetPosition(kRestartPos);
  isTouch = false;
  curWater = maxWater;
  MainWindowHooks::ChangeWaterFill(curWater / maxWater);
  if (goDrop) goDrop->SetActive(false);
  if (goWaterCircle) goWaterCircle->SetActive(false);
}

// ---- Input ------------------------------------------------------------------------------------------

void PlayerMgr::OnPointerDown(const MsgArgs& args) {
  const glm::vec2 p = PointerOf(args).position;
  downPos = {p.x, p.y, 0.0f};
  dragPos = downPos;
  offset = glm::vec3(0.0f);
  isTouch = true;
  if (state == PlayerState::Square && rig) rig->SetKinematic(false);
}

void PlayerMgr::OnDrag(const MsgArgs& args) {
  const glm::vec2 p = PointerOf(args).position;
  dragPos = {p.x, p.y, 0.0f};
  offset = dragPos - downPos;
}

void PlayerMgr::OnPointerUp(const MsgArgs&) {
  isTouch = false;
  if (!isElevatorMove) SetWalkBlend(0.0f);
  offset = glm::vec3(0.0f);
  // Standing still at once: no glide after the finger lifts.
  if (rig) rig->SetVelocity(glm::vec3(0.0f));
}

void PlayerMgr::OnDataChange(const MsgArgs& args) {
  const DataType type = MsgArg<DataType>(args, 0);
  ApplyUpgrade(type);
  if (type != DataType::Elevator) return;
  // A purchase on the ride also keeps to the floors the level's layout has, and shows the new floor.
  maxFloor = LevelMgr::Instance().GetMaxFloor();
  const int32_t level = UpgradeLevelOf(DataType::Elevator);
  if (ElevatorView* elevator = LevelMgr::Instance().elevator.Get()) {
    elevator->SetFloorView(level);
    elevator->ShowSmoke(level);
  }
}

void PlayerMgr::ApplyUpgrade(DataType type) {
  switch (type) {
    case DataType::Elevator:
      maxFloor = UpgradeLevelOf(type) + 1;
      break;
    case DataType::Equip:
      reduceWaterSpeed = defaultWaterSpeed + 0.1f * static_cast<float>(UpgradeLevelOf(type));
      break;
    case DataType::Container:
      maxWater = static_cast<float>(UpgradeLevelOf(type) + 10);
      break;
    case DataType::People:
      maxHumanNumber = defaultHumanNumber + UpgradeLevelOf(type);
      RefreshPeopleUI();
      break;
    case DataType::WateringCar:
      // The car pays the level manager's income; the firefighter derives nothing from it.
      break;
  }
}

float PlayerMgr::SwipeThreshold() const { return static_cast<float>(engine::Screen::width() / 10); }

float PlayerMgr::GetSpeed() const {
  const float v = std::min(glm::length(offset) / SwipeThreshold(), maxSpeed);
  return v != 0.0f ? maxSpeed : 0.0f;
}

glm::vec3 PlayerMgr::GetEul() const {
  const float x = offset.x;
  const float y = offset.y;
  float yaw;
  if (x == 0.0f && y < 0.0f) {
    yaw = 0.0f;
  } else if (x == 0.0f && y > 0.0f) {
    yaw = 180.0f;
  } else if (x > 0.0f && y == 0.0f) {
    yaw = -90.0f;
  } else if (x < 0.0f && y == 0.0f) {
    yaw = 90.0f;
  } else {
    yaw = std::atan2(-x, -y) / 0.017453292f;
  }
  return {0.0f, yaw, 0.0f};
}

bool PlayerMgr::CheckObstacle() {
  if (!trCharacter) return false;
  const glm::vec3 origin = trCharacter->position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const int hits = engine::Physics::BoxCast(origin, halfExtents, trCharacter->forward(), rHits.data(),
                                            static_cast<int>(rHits.size()), maxDistance, mask,
                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                            trPlayer ? &trPlayer->gameObject() : nullptr);
  return hits > 0;
}

// ---- Per-step and per-frame driving ---------------------------------------------------------------

void PlayerMgr::OnFixedUpdate() {
  if (isTouch && !isElevatorMove && state == PlayerState::Square && trPlayer && trCharacter) {
    if (offset != glm::vec3(0.0f)) TurnCharacter(GetEul(), kTurnTime);
    const float speed = GetSpeed();
    if (rig) {
      // The drag sets the walk on the ground; gravity keeps its say on the way down, so a figure
      // that walked out of the building at floor height settles on the ground while walking.
      glm::vec3 v = trCharacter->forward() * speed;
      v.y = std::min(rig->velocity().y, 0.0f);
      rig->SetVelocity(v);
    }
    const glm::vec3 pos = trPlayer->position();
    if (pos.z < kBuildingFrontZ && offset.y / SwipeThreshold() > 1.0f) {
      if (maxFloor == 1 || std::abs(pos.x) > kColumnHalfWidth) {
        MoveToBuilding();
      } else if (ElevatorView* elevator = LevelMgr::Instance().elevator.Get()) {
        MoveToElevator(elevator->GetPlanePos());
      }
    }
    if (!isElevatorMove) SetWalkBlend(speed / maxSpeed);
  }
  if (state == PlayerState::Square) UpdateHuman();
}

void PlayerMgr::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  // A scripted move (or the door routine) turns the figure itself.
  if (isElevatorMove) {
    StopTurn();
  } else {
    AdvanceTurn(dt);
  }
  if (isTouch && !isElevatorMove) UpdateGestures(dt);
  KeepFloorFramed();
  if (camera) {
    const glm::quat facing = camera->transform().rotation();
    if (trPeopleUI) trPeopleUI->SetRotation(facing);
    if (trCanvasContainer) trCanvasContainer->SetRotation(facing);
  }
  Extinguishing();
  AddWater();
  if (state != PlayerState::Square) UpdateHuman();
  UpdateSounds(dt);
}

void PlayerMgr::UpdateSounds(float dt) {
  if (!trPlayer) return;
  const glm::vec3 at = trPlayer->position();
  FireCrackle::Update(at);
  if (dt <= 0.0f) return;
  const glm::vec2 moved(at.x - stepFrom_.x, at.z - stepFrom_.z);
  const float walk = stepFromSet_ && maxSpeed > 0.0f ? glm::length(moved) / dt / maxSpeed : 0.0f;
  stepFrom_ = at;
  stepFromSet_ = true;
  // Put somewhere (a new level's start) rather than walked there: no step.
  constexpr float kJump = 3.0f;
  if (footsteps_.Advance(dt, walk > kJump ? 0.0f : walk)) SoundMgr::Play(SoundNames::Footstep);
}

void PlayerMgr::UpdateGestures(float dt) {
  const float t = SwipeThreshold();
  const float len = glm::length(offset);
  const glm::vec3 n = len > 0.0f ? offset / len : glm::vec3(0.0f);
  const float speed = GetSpeed();
  switch (state) {
    case PlayerState::Elevator:
      UpdateElevatorGesture(t);
      break;
    case PlayerState::Building:
      UpdateBuildingGesture(t, n, speed, dt);
      break;
    case PlayerState::Square:
      break;  // the physics step walks
  }
}

void PlayerMgr::UpdateElevatorGesture(float t) {
  if (offset.y / t > 1.0f) {
    if (curFloor < maxFloor) {
      curFloor = std::clamp(curFloor + 1, 1, std::max(maxFloor, 1));
      ChangeFloor(curFloor);
    }
  } else if (offset.y / t < -1.0f) {
    if (curFloor >= 2) {
      curFloor = std::clamp(curFloor - 1, 1, std::max(maxFloor, 1));
      ChangeFloor(curFloor);
    } else {
      ExitBuilding();
    }
  } else if (offset.x / t > 1.0f) {
    MoveToBuilding(true);
  } else if (offset.x / t < -1.0f) {
    MoveToBuilding(false);
  }
}

void PlayerMgr::UpdateBuildingGesture(float t, const glm::vec3& n, float speed, float dt) {
  if (!trPlayer) return;
  const glm::vec3 pos = trPlayer->position();
  const bool vertical = std::abs(offset.y) > std::abs(offset.x);
  int32_t floor = 0;
  bool swiped = false;
  if (offset.y / t < -1.0f && vertical) {
    if (curFloor == 1 && (pos.x > kStayInsideMaxX || pos.x < kStayInsideMinX)) {
      ExitBuilding();
      return;
    }
    floor = curFloor;
    swiped = true;
  } else if (offset.y / t > 1.0f && vertical) {
    floor = maxFloor;
    swiped = true;
  }
  if (swiped) {
    if (floor >= 2 && std::abs(pos.x) <= kColumnHalfWidth) {
      if (ElevatorView* elevator = LevelMgr::Instance().elevator.Get()) MoveToElevator(elevator->GetPlanePos());
    }
    return;
  }
  // The corridor walk: screen right is world -x.
  if (offset != glm::vec3(0.0f)) TurnCharacter({0.0f, offset.x > 0.0f ? -90.0f : 90.0f, 0.0f}, kTurnTime);
  if (!CheckObstacle()) {
    glm::vec3 p = pos;
    p.x -= n.x * speed * dt;
    trPlayer->SetPosition(p);
  }
  SetWalkBlend(speed / maxSpeed);
}

// ---- Facing -------------------------------------------------------------------------------------------

void PlayerMgr::TurnCharacter(const glm::vec3& eulerTo, float duration) {
  if (!trCharacter) return;
  const glm::quat to = engine::Transform::EulerToQuat(eulerTo);
  // The same facing asked for again lets the running turn finish, so the figure ends exactly on it
  // after the turn time at any frame rate instead of creeping toward it.
  if (facing_.active && std::abs(glm::dot(facing_.to, to)) > 0.9999999f) return;
  facing_.from = trCharacter->rotation();
  facing_.to = to;
  facing_.elapsed = 0.0f;
  facing_.duration = duration;
  facing_.active = true;
}

void PlayerMgr::AdvanceTurn(float dt) {
  if (!facing_.active || !trCharacter) return;
  facing_.elapsed += dt;
  const float k = facing_.duration > 0.0f ? std::min(facing_.elapsed / facing_.duration, 1.0f) : 1.0f;
  trCharacter->SetRotation(glm::slerp(facing_.from, facing_.to, engine::Evaluate(engine::Ease::OutQuad, k)));
  if (k >= 1.0f) facing_.active = false;
}

void PlayerMgr::SetWalkBlend(float value) const {
  if (playerView) playerView->SetWalkBlend(value);
}

// ---- States and cameras -------------------------------------------------------------------------------

void PlayerMgr::TweenCamera(engine::Transform* marker, float time) {
  if (!camera || !marker) return;
  auto* markerCam = marker->gameObject().GetComponent<engine::Camera>();
  TweenCamera(marker->localPosition(), marker->localRotation(), markerCam ? markerCam->fieldOfView() : camera->fieldOfView(),
              time);
}

void PlayerMgr::TweenCamera(const glm::vec3& localPos, const glm::quat& localRot, float fov, float time) {
  if (!camera) return;
  // A new pose replaces every camera tween under way, the sideways shift toward a fire included,
  // and keeps that shift in its own end point: two tweens pulling at the camera's x would snap it
  // when the shorter one ends.
  engine::Tween::KillAll(&camera->gameObject());
  glm::vec3 to = localPos;
  if (FireProxy* current = fire.Get(); current && trPlayer) {
    to.x += current->transform().position().x > trPlayer->position().x ? kFireShiftX : -kFireShiftX;
  }
  engine::Transform& cam = camera->transform();
  engine::DOLocalMove(cam, to, time);
  engine::DOLocalRotateQuaternion(cam, localRot, time);
  engine::DOFieldOfView(*camera, fov, time);
}

void PlayerMgr::SetLadderTransparent(bool isTrans) const {
  if (ElevatorView* elevator = LevelMgr::Instance().elevator.Get()) elevator->ChangeColor(isTrans);
}

void PlayerMgr::ChangeState(PlayerState newState, float time) {
  if (newState == state) return;
  state = newState;
  if (state == PlayerState::Elevator || state == PlayerState::Building) {
    if (trPeopleUI) engine::DOScale(*trPeopleUI, kPeopleUIScale, kPanelTime);
    FrameFloor();
    CullForeground();
    if (cameraRig) cameraRig->HoldTo(1.0f, time);
    TweenCamera(trBuildingCamera.Get(), time);
    SetLadderTransparent(true);
    if (rig) {
      rig->SetKinematic(true);
      rig->SetVelocity(glm::vec3(0.0f));
    }
  } else {
    if (trPeopleUI) engine::DOScale(*trPeopleUI, 0.0f, kPanelTime);
    if (cameraRig) cameraRig->HoldTo(0.0f, time);
    foreground_.ShowAll();
    TweenCamera(trSquareCamera.Get(), time);
    SetLadderTransparent(false);
    if (rig) rig->SetKinematic(false);
    CloseWarning();
  }
}

