// The goal pointer: the level read for the goal picker, and the arrow drawn where the goal lies.
#include "game/ui/GoalPointer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/CheckAreaProxy.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Target.h"

namespace {

constexpr float kBob = 14.0f;     // pixels the arrow bobs along its direction
constexpr float kBobSpeed = 6.0f;  // radians a second
constexpr float kWalking = 0.2f;   // world units a second below which he stands
constexpr float kStreetNearZ = -10.0f;  // nearer the square than this is open ground

bool Affordable(AreaType station) {
  for (const UpgradeKind& kind : kUpgradeKinds) {
    if (kind.station != station) continue;
    if (const BaseDataInfo* info = UpgradeRecordOf(kind.type); info != nullptr && info->CanUpgrade()) return true;
  }
  return false;
}

}  // namespace

void GoalPointer::Bind(engine::Transform* arrow) {
  arrow_ = arrow;
  if (arrow_ != nullptr) arrow_->gameObject().SetActive(false);
}

bool GoalPointer::shown() const { return arrow_ != nullptr && arrow_->gameObject().activeSelf(); }

void GoalPointer::Declined(AreaType station) { declined_[static_cast<size_t>(station)] = true; }

void GoalPointer::ReadPads() {
  engine::SceneObject* env = LevelMgr::Instance().goEnv.Get();
  if (env == nullptr || padsOf_.Get() == env) return;
  padsOf_ = env;
  situation_.stations.clear();
  for (const CheckAreaProxy* zone : env->GetComponentsInChildren<CheckAreaProxy>()) {
    glm::vec3 at = zone->transform().position();
    at.y = 0.0f;
    if (zone->type == AreaType::Ambulance) {
      situation_.safePad = at;
      continue;
    }
    if (zone->type == AreaType::FireEngine) situation_.refillPad = at;
    situation_.stations.push_back({zone->type, at, false, false});
  }
  // The street furniture between the square and the building front.
  situation_.furniture.clear();
  if (const engine::Transform* obstacles = env->transform().Find("Obstacles")) {
    for (const engine::BoxCollider* box : obstacles->gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
      const engine::Transform& t = box->transform();
      const glm::vec3 c = t.TransformPoint(box->center());
      const glm::vec3 half = box->size() * t.lossyScale() * 0.5f;
      const float extent = std::max(half.x, half.z);  // a turned box still fits in its larger half side
      if (c.z > kStreetNearZ || c.z < PlayerMgr::kBuildingFrontZ) continue;
      situation_.furniture.push_back({c.x, c.z, extent, extent});
    }
  }
}

void GoalPointer::Look() {
  ReadPads();
  GoalSituation& s = situation_;
  const PlayerMgr& p = PlayerMgr::Instance();
  const LevelMgr& level = LevelMgr::Instance();
  s.state = p.state;
  s.floor = p.curFloor;
  s.busy = p.isElevatorMove;
  s.water = p.curWater;
  s.refilling = p.isAddWater && p.curWater < p.maxWater;
  s.followers = static_cast<int32_t>(p.humanList.size());
  s.maxFollowers = p.maxHumanNumber;
  s.maxFloor = p.maxFloor;
  s.spraying = -1;
  s.fires.clear();
  const FireProxy* spraying = p.fire.Get();
  for (auto& fire : level.fireList) {
    if (!fire || fire->isComplete || !fire->gameObject().activeInHierarchy()) continue;
    if (spraying != nullptr && &spraying->gameObject() == &fire->gameObject()) s.spraying = static_cast<int32_t>(s.fires.size());
    s.fires.push_back(fire->transform().position());
  }
  // A room opened with people left inside (the line was full): walking in takes them.
  s.rooms.clear();
  for (auto& room : level.targetList) {
    if (room && room->isComplete && !room->isHumanSaved) s.rooms.push_back(room->transform().position());
  }
  for (GoalSituation::Station& station : s.stations) {
    const size_t i = static_cast<size_t>(station.type);
    station.affordable = Affordable(station.type);
    // Another upgrade coming within reach is news again.
    if (station.affordable && !wasAffordable_[i]) declined_[i] = false;
    wasAffordable_[i] = station.affordable;
    station.declined = declined_[i];
  }
}

void GoalPointer::Update(float dt, float unscaledTime, bool covered) {
  const PlayerMgr& p = PlayerMgr::Instance();
  if (!p.trPlayer) return;
  const glm::vec3 at = p.trPlayer->position();
  situation_.at = at;
  // Where he walks, from how far he went since the last frame.
  situation_.heading = glm::vec3(0.0f);
  if (havePos_ && dt > 0.0f) {
    glm::vec3 moved = at - lastPos_;
    moved.y = 0.0f;
    if (glm::length(moved) / dt > kWalking) situation_.heading = glm::normalize(moved);
  }
  lastPos_ = at;
  havePos_ = true;
  Look();
  goal_ = GoalPicker::Pick(situation_);
  if (arrow_ == nullptr) return;
  glm::vec3 to = goal_.way - at;
  to.y = 0.0f;
  // Once there, nothing is left to point at; unless a swipe makes the next step, which the arrow then shows.
  const bool arrived = goal_.gesture == Gesture::None && p.state != PlayerState::Elevator && glm::length(to) < kArrived;
  const bool show = !covered && goal_.kind != GoalKind::None && !goal_.quiet && !arrived;
  arrow_->gameObject().SetActive(show);
  if (show) Draw(unscaledTime);
}

void GoalPointer::Draw(float unscaledTime) {
  const PlayerMgr& p = PlayerMgr::Instance();
  const engine::Camera* camera = p.camera.Get();
  if (camera == nullptr) return;
  const glm::vec2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  const glm::vec2 lo(size.x * kEdgeSide, size.y * kEdgeBottom);
  const glm::vec2 hi(size.x * (1.0f - kEdgeSide), size.y * (1.0f - kEdgeTop));
  const glm::vec3 feet = p.trPlayer->position();
  const glm::vec3 goal = camera->WorldToScreenPoint(goal_.way);
  const bool inSight = goal.z > 0.1f && goal.x >= lo.x && goal.x <= hi.x && goal.y >= lo.y && goal.y <= hi.y;

  glm::vec2 place, dir;
  glm::vec3 way = goal_.way - feet;
  way.y = 0.0f;
  if (goal_.gesture != Gesture::None && glm::length(way) < kArrived) {
    // Where he stands, the next step is a swipe: the arrow beside him shows which way.
    dir = goal_.swipe;
    place = glm::vec2(camera->WorldToScreenPoint(feet + glm::vec3(0.0f, 1.0f, 0.0f))) + dir * (size.x * 0.18f);
    atEdge_ = false;
  } else if (inSight && p.state != PlayerState::Elevator) {
    // On the ground ahead of him, along the way, drawn in the direction the ground takes it on screen.
    glm::vec3 d = goal_.way - feet;
    d.y = 0.0f;
    d = glm::normalize(d);
    const glm::vec3 a = feet + d * kAhead;
    const glm::vec3 s0 = camera->WorldToScreenPoint(a);
    const glm::vec3 s1 = camera->WorldToScreenPoint(a + d * 0.6f);
    place = glm::vec2(s0);
    dir = glm::vec2(s1 - s0);
    atEdge_ = false;
  } else {
    // From him toward the goal, to where that line leaves the screen's inner frame.
    const glm::vec2 from = glm::clamp(glm::vec2(camera->WorldToScreenPoint(feet + glm::vec3(0.0f, 1.0f, 0.0f))), lo, hi);
    // Behind the camera the projection comes out mirrored through the screen's centre.
    dir = goal.z > 0.1f ? glm::vec2(goal) - from : size * 0.5f - glm::vec2(goal);
    if (inSight) {
      place = from + (glm::length(dir) > 1e-3f ? glm::normalize(dir) : glm::vec2(0.0f, 1.0f)) * (size.x * 0.18f);
      atEdge_ = false;
    } else {
      float t = 1e9f;
      for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(dir[axis]) < 1e-4f) continue;
        const float edge = dir[axis] > 0.0f ? hi[axis] : lo[axis];
        t = std::min(t, (edge - from[axis]) / dir[axis]);
      }
      place = from + dir * (t < 1e8f ? std::max(t, 0.0f) : 0.0f);
      atEdge_ = true;
    }
  }
  if (glm::length(dir) < 1e-4f) dir = {0.0f, 1.0f};
  dir = glm::normalize(dir);
  place += dir * (kBob * std::sin(unscaledTime * kBobSpeed));
  arrow_->SetPosition({place.x, place.y, arrow_->position().z});
  // The sprite points up; turned to point along `dir`.
  arrow_->SetEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(-dir.x, dir.y))});
}
