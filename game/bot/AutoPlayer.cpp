// The autoplay bot's decisions and touches.
#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/bot/TouchFeed.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/CheckAreaProxy.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Target.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WelcomeBackWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

using engine::PointerPhase;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundZ = -16.0f;       // a point inside the building front: walking at it enters
constexpr float kNear = 0.3f;
constexpr float kColumnX = 1.2f;         // inside the elevator column
constexpr float kArrive = 0.35f;

PlayerMgr& P() { return PlayerMgr::Instance(); }
LevelMgr& L() { return LevelMgr::Instance(); }

glm::vec3 PlayerPos() { return P().trPlayer ? P().trPlayer->position() : glm::vec3(0.0f); }

// Above the stations' upgrade panels, which cover the lower half of the screen.
glm::vec2 Centre() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.64f}; }
float Reach() { return engine::Screen::width() * 0.28f; }

bool IsFollower(const Human* h) {
  for (const auto& f : P().humanList) {
    if (f.Get() == h) return true;
  }
  return false;
}

// People of a room still waiting inside.
int Waiting(const Target* room) {
  int n = 0;
  for (const Human* h : room->humanList) {
    if (!h->isSaved && !IsFollower(h)) ++n;
  }
  return n;
}

bool FireBurns(const Target* room) { return room->fire && !room->fire->isComplete; }

// Water a fire still needs: the tank drains one unit a second while the fire shrinks at the rate.
float WaterFor(const FireProxy* fire) {
  const float rate = std::max(P().reduceWaterSpeed, 0.01f);
  return std::max(fire->fireProgress - FireProxy::OutProgress, 0.0f) / rate + 0.3f;
}

bool ButtonCentre(engine::Button* button, glm::vec2& at) {
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  auto* rect = button->gameObject().GetComponent<engine::UIRect>();
  if (!rect) return false;
  glm::vec3 c[4];
  rect->GetWorldCorners(c);
  at = glm::vec2((c[0] + c[2]) * 0.5f);
  return true;
}

}  // namespace

// The strip in front of the building with street furniture in it (a hydrant, cones, a bench), read
// from the obstacles' boxes: the bot crosses it only in line with the elevator (x 0) and moves sideways
// along a lane just in front of the building, behind the furniture.
AutoPlayer::FrontStrip AutoPlayer::ReadFrontStrip() {
  constexpr float kBody = 0.45f;        // the firefighter's half-width and a little more
  constexpr float kBuildingZ = -14.6f;  // the building's front wall
  constexpr float kPlazaZ = -10.0f;     // nearer than this is the open square
  FrontStrip strip;
  const engine::SceneObject* obstacles = engine::World::Get().FindObjectByName("Obstacles");
  if (!obstacles) return strip;
  float nearest = -1e9f, farthest = 1e9f;
  for (const engine::BoxCollider* box : obstacles->GetComponentsInChildren<engine::BoxCollider>()) {
    const engine::Transform& t = box->transform();
    const glm::vec3 c = t.TransformPoint(box->center());
    const glm::vec3 half = box->size() * t.lossyScale() * 0.5f;
    const float extent = std::max(half.x, half.z);  // a turned box still fits in its larger half-side
    if (c.z > kPlazaZ || c.z < kBuildingZ) continue;
    if (std::abs(c.x) < extent + kBody) engine::Log::Warning("bot: street furniture stands in line with the elevator");
    nearest = std::max(nearest, c.z + extent);
    farthest = std::min(farthest, c.z - extent);
  }
  if (nearest < -1e8f) return strip;
  strip.frontZ = nearest + 0.6f;
  strip.openZ = strip.frontZ + 0.5f;
  strip.laneZ = std::max(farthest - kBody, kBuildingZ + kBody);
  return strip;
}

namespace {

const char* ZoneName(AreaType type) {
  switch (type) {
    case AreaType::FireEngine: return "fire engine";
    case AreaType::Ambulance: return "ambulance";
    case AreaType::Elevator: return "elevator";
    case AreaType::WateringCar: return "watering car";
  }
  return "?";
}

}  // namespace

AutoPlayer::AutoPlayer(TouchFeed& feed) : feed_(feed), trace_(std::getenv("BRIGADE_BOT_TRACE") != nullptr) {}

void AutoPlayer::SeeStreet() {
  if (streetSeen_ || !engine::World::Get().FindObjectByName("Obstacles")) return;
  strip_ = ReadFrontStrip();
  streetSeen_ = true;
}

int32_t AutoPlayer::FloorOf(float y) { return y < 2.0f ? 1 : (y < 5.5f ? 2 : 3); }

// ---- Touches --------------------------------------------------------------------------------------

void AutoPlayer::Hold(glm::vec2 by) {
  if (finger_ == Finger::Up) {
    fingerAt_ = Centre();
    feed_.Push(PointerPhase::Down, fingerAt_);
    finger_ = Finger::Held;
    return;
  }
  const glm::vec2 to = Centre() + by;
  if (glm::distance(to, fingerAt_) < 1.0f) return;
  fingerAt_ = to;
  feed_.Push(PointerPhase::Drag, fingerAt_);
}

void AutoPlayer::Lift() {
  if (finger_ == Finger::Up) return;
  feed_.Push(PointerPhase::Up, fingerAt_);
  finger_ = Finger::Up;
}

void AutoPlayer::Swipe(glm::vec2 by) {
  Lift();
  fingerAt_ = Centre();
  gestureEnd_ = Centre() + by;
  feed_.Push(PointerPhase::Down, fingerAt_);
  gestureFrames_ = 3;
}

void AutoPlayer::Tap(glm::vec2 at) {
  Lift();
  feed_.Push(PointerPhase::Down, at);
  fingerAt_ = at;
  gestureEnd_ = at;
  gestureFrames_ = 1;
}

// ---- The frame ------------------------------------------------------------------------------------

void AutoPlayer::BeforeFrame() {
  clock_ += kFrame;
  if (gestureFrames_ > 0) {
    // A stroke in flight: halfway, all the way, then lifted; a tap is lifted where it went down.
    --gestureFrames_;
    if (gestureFrames_ == 2) feed_.Push(PointerPhase::Drag, (fingerAt_ + gestureEnd_) * 0.5f);
    if (gestureFrames_ == 1) feed_.Push(PointerPhase::Drag, gestureEnd_);
    if (gestureFrames_ == 0) {
      feed_.Push(PointerPhase::Up, gestureEnd_);
      waitFrames_ = 2;
    }
    return;
  }
  if (!P().trPlayer) return;
  const int32_t level = L().Level();
  if (level_ == 0) {
    level_ = level;
    levelStart_ = clock_;
  } else if (level > level_) {
    corridorBlocked_.clear();
    elevatorAtWin_ = elevatorInPlay_;
    if (onWin) onWin(level_, clock_ - levelStart_);
    level_ = level;
    levelStart_ = clock_;
  }
  if (level == level_) {
    const BaseDataInfo* elevator = ElevatorMgr::Instance().GetCurData();
    elevatorInPlay_ = elevator ? elevator->DataLevel() : 0;
  }
  CheckProgress();
  if (trace_ && static_cast<int64_t>(clock_ * 60.0) % 30 == 0) {
    const glm::vec3 p = PlayerPos();
    engine::Log::Info(fmt::format("bot {:.1f}s: level {} state {} floor {} at {:.2f},{:.2f},{:.2f} water {:.1f}/{:.0f} gold {} followers {} busy {}: {}",
                                  clock_, L().Level(), static_cast<int>(P().state), P().curFloor, p.x, p.y, p.z, P().curWater,
                                  P().maxWater, CurrencyMgr::Instance().Gold(), P().humanList.size(), P().isElevatorMove, trying_));
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  Decide();
}

void AutoPlayer::CheckProgress() {
  // Anything that moves the level on counts: gold, people, fires, places, the level itself.
  int64_t fires = 0;
  for (const auto& ref : L().fireList) {
    const FireProxy* f = ref.Get();
    fires += f && f->isComplete ? 1 : 0;
  }
  const glm::vec3 p = PlayerPos();
  // Gold is left out: the watering car pays on a timer whatever the bot does.
  const int64_t mark = static_cast<int64_t>(L().Level()) * 1000003 + static_cast<int64_t>(P().curWater) * 7 +
                       L().curSaveNumber * 101 + fires * 31 + static_cast<int64_t>(P().humanList.size()) * 13 +
                       static_cast<int64_t>(P().state) * 5 + P().curFloor * 3 +
                       static_cast<int64_t>(std::floor(p.x * 0.5f)) * 17 + static_cast<int64_t>(std::floor(p.z * 0.5f)) * 19;
  if (mark != progressMark_) {
    progressMark_ = mark;
    progressAt_ = clock_;
    stuckCount_ = 0;
    return;
  }
  // Waiting for the watering car to pay for the elevator is a plan, not being stuck.
  if (clock_ - progressAt_ < stuckSeconds || trying_.rfind("saving gold", 0) == 0) return;
  ++stuckCount_;
  const std::string line = fmt::format("bot: no progress for {:.0f} s on level {} while {} (at {:.2f}, {:.2f}, {:.2f}, floor {})",
                                       clock_ - progressAt_, L().Level(), trying_.empty() ? "idle" : trying_, p.x, p.y, p.z,
                                       P().curFloor);
  if (stuckCount_ >= 3) {
    engine::Log::Error(line);
  } else {
    engine::Log::Warning(line);
  }
  progressAt_ = clock_;
  // Let go and look again; a fresh touch clears whatever the held one was stuck on.
  Lift();
  waitFrames_ = 10;
}

void AutoPlayer::Decide() {
  SeeStreet();
  if (GameOverWindow* over = GameOverWindow::Instance(); over && over->hasOpen && over->gameObject().activeInHierarchy()) {
    Trying("pressing next on the won level's window");
    Lift();  // a finger held through the win would walk on under the window
    glm::vec2 at;
    if (clock_ >= tapCooldownUntil_ && ButtonCentre(over->btnNext, at)) {
      // Its pay counts up first; a player reads it before pressing on.
      if (tapCooldownUntil_ == 0.0 || clock_ - tapCooldownUntil_ > 0.0) {
        tapCooldownUntil_ = clock_ + GameOverWindow::kCountTime + 0.5;
        waitFrames_ = static_cast<int>((GameOverWindow::kCountTime + 0.3f) * 60.0f);
        return;
      }
    }
    if (ButtonCentre(over->btnNext, at)) {
      Tap(at);
      waitFrames_ = 30;  // the window closes
    }
    return;
  }
  tapCooldownUntil_ = 0.0;
  // Back from a break, the watering car's earnings wait to be collected.
  if (WindowMgr::Instance().IsOpen("WelcomeBackWindow")) {
    WelcomeBackWindow* back = WelcomeBackWindow::Instance();
    Trying("collecting the gold earned away");
    Lift();
    glm::vec2 at;
    if (back && ButtonCentre(back->btnCollect, at)) {
      Tap(at);
      waitFrames_ = 30;  // the window closes
    }
    return;
  }
  // A pick-up's offer covers the middle of the screen until it is taken.
  if (MainWindow* window = MainWindow::Instance();
      window && window->goReward && window->goReward->activeInHierarchy() && clock_ >= rewardTapAt_) {
    glm::vec2 at;
    if (ButtonCentre(window->btnReward, at)) {
      Trying("taking the pick-up's reward");
      Tap(at);
      rewardTapAt_ = clock_ + 1.0;
      waitFrames_ = 20;
      return;
    }
  }
  if (P().isElevatorMove) {
    Lift();
    return;
  }
  switch (P().state) {
    case PlayerState::Square: OnGround(); break;
    case PlayerState::Elevator: OnElevator(); break;
    case PlayerState::Building: InBuilding(); break;
  }
}

// ---- Choices --------------------------------------------------------------------------------------

Target* AutoPlayer::NextRoom() const {
  Target* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const glm::vec3 me = PlayerPos();
  const int32_t here = P().state == PlayerState::Square ? 0 : P().curFloor;
  for (const auto& ref : L().targetList) {
    Target* room = ref.Get();
    if (!room || Waiting(room) == 0) continue;
    const glm::vec3 at = room->transform().position();
    const int32_t floor = FloorOf(at.y);
    // The floor the firefighter is on first, then the lowest floor, then the nearest room.
    // A ground-floor room behind debris counts as elsewhere unless the firefighter is right at it.
    const bool cutOff = corridorBlocked_.count(room->id) && std::abs(at.x - me.x) > 1.0f;
    const bool sameFloor = floor == here && !cutOff;
    float score = (sameFloor ? 0.0f : 100.0f * static_cast<float>(floor)) + std::abs(at.x - me.x);
    if (floor > P().maxFloor) score += 1000.0f;
    if (score < bestScore) {
      bestScore = score;
      best = room;
    }
  }
  return best;
}

bool AutoPlayer::WantsRefill() const {
  if (P().curWater >= P().maxWater - 0.05f) return false;
  Target* room = NextRoom();
  if (!room || !FireBurns(room)) return P().curWater < P().maxWater * 0.5f;
  return P().curWater < std::min(WaterFor(room->fire), P().maxWater - 0.05f);
}

BaseDataInfo* AutoPlayer::WantedUpgrade(AreaType& zone) const {
  if (Target* room = NextRoom(); room && FloorOf(room->transform().position().y) > P().maxFloor) {
    // An upper floor waits: the gold goes to the elevator and to nothing else.
    BaseDataInfo* lift = ElevatorMgr::Instance().GetCurData();
    zone = AreaType::Elevator;
    return lift && lift->CanUpgrade() ? lift : nullptr;
  }
  // Otherwise the kinds from the last of the table to the first: followers, tank, rate, then the car's
  // income; the elevator only for a floor, as above.
  for (auto kind = kUpgradeKinds.rbegin(); kind != kUpgradeKinds.rend(); ++kind) {
    if (kind->type == DataType::Elevator) continue;
    BaseDataInfo* info = UpgradeRecordOf(kind->type);
    if (info && info->CanUpgrade()) {
      zone = kind->station;
      return info;
    }
  }
  return nullptr;
}

bool AutoPlayer::AtZone(AreaType type, glm::vec3& where) const {
  engine::SceneObject* env = L().goEnv.Get();
  if (!env) return false;
  for (CheckAreaProxy* zone : env->GetComponentsInChildren<CheckAreaProxy>()) {
    if (zone->type != type) continue;
    where = zone->transform().position();
    where.y = 0.0f;
    return true;
  }
  return false;
}

// ---- Moving ---------------------------------------------------------------------------------------

glm::vec3 AutoPlayer::Waypoint(glm::vec3 to) const {
  const float kFrontZ = strip_.frontZ, kOpenZ = strip_.openZ, kLaneZ = strip_.laneZ;
  const glm::vec3 me = PlayerPos();
  const bool meFront = me.z < kFrontZ;
  const bool toFront = to.z < kFrontZ;
  const bool inColumn = std::abs(me.x) < kNear;
  const bool inLane = std::abs(me.z - kLaneZ) < kNear;
  if (!meFront && !toFront) return to;
  // Into the strip: to the column's foot, then up it.
  if (!meFront) return inColumn ? glm::vec3(0.0f, 0.0f, kLaneZ) : glm::vec3(0.0f, 0.0f, kOpenZ);
  if (!toFront) {
    // Out of the strip: along the lane to the column, then down it.
    if (!inColumn) return {0.0f, 0.0f, inLane ? kLaneZ : me.z};
    return me.z < kOpenZ - kNear ? glm::vec3(0.0f, 0.0f, kOpenZ - 0.5f) : to;
  }
  // Both in the strip: onto the lane, along it, then in.
  if (!inLane && inColumn && std::abs(to.x) >= kNear) return {0.0f, 0.0f, kLaneZ};
  if (std::abs(me.x - to.x) > 0.15f) return {to.x, 0.0f, kLaneZ};
  return to;
}

bool AutoPlayer::WalkBlocked() {
  // A held finger that moves nobody for a second pressed something else (a window still closing): lift
  // it and press again.
  const glm::vec3 me = PlayerPos();
  if (finger_ != Finger::Held || glm::distance(me, walkCheckPos_) > 0.05f) {
    walkCheckPos_ = me;
    walkCheckAt_ = clock_;
    return false;
  }
  if (clock_ - walkCheckAt_ < 1.0) return false;
  walkCheckAt_ = clock_;
  Lift();
  waitFrames_ = 2;
  return true;
}

void AutoPlayer::WalkOnGround(glm::vec3 to) {
  if (WalkBlocked()) {
    // Something the bot does not know of stands in the way: step around it, one side then the other.
    detourUntil_ = clock_ + 0.6;
    detourSign_ = -detourSign_;
    return;
  }
  // Screen up walks toward -z and screen right toward -x (the ground camera looks along -z from the front).
  const glm::vec3 me = PlayerPos();
  to = Waypoint(to);
  glm::vec2 d(to.x - me.x, to.z - me.z);
  if (glm::length(d) < 1e-3f) d = {0.0f, -1.0f};
  d = glm::normalize(d) * Reach();
  if (clock_ < detourUntil_) d = glm::vec2(-d.y, d.x) * detourSign_;
  Hold({-d.x, -d.y});
}

void AutoPlayer::WalkInCorridor(float x, const Target* toward) {
  if (WalkBlocked()) {
    // Something stands in the corridor (debris): that room is entered from outside, straight at it.
    if (toward && P().curFloor == 1) corridorBlocked_.insert(toward->id);
    return;
  }
  // Inside, screen right walks toward -x.
  Hold({x < PlayerPos().x ? Reach() : -Reach(), 0.0f});
}

bool AutoPlayer::BuyAt(AreaType zone, BaseDataInfo* info) {
  MainWindow* window = MainWindow::Instance();
  if (!window) return false;
  engine::Button* button = nullptr;
  if (zone == AreaType::FireEngine) {
    for (const auto& view : window->itemViewList) {
      if (view && view->dataInfo == info) button = view->btnData;
    }
  } else if (window->singleItemView && window->singleItemView->dataInfo == info) {
    button = window->singleItemView->btnData;
  }
  glm::vec2 at;
  if (!ButtonCentre(button, at)) return false;
  if (onBuying) {
    onBuying(static_cast<int32_t>(info->DataType()), info->GetCost());
  }
  Tap(at);
  waitFrames_ = 20;
  return true;
}

void AutoPlayer::OnGround() {
  leaving_ = false;
  glm::vec3 zonePos;
  if (!P().humanList.empty()) {
    Trying(fmt::format("leading {} people to the ambulance", P().humanList.size()));
    if (AtZone(AreaType::Ambulance, zonePos)) WalkOnGround(zonePos);
    return;
  }
  if (P().isAddWater && P().curWater < P().maxWater - 0.05f) {
    Trying("refilling at the fire engine");
    Lift();
    return;
  }
  if (WantsRefill()) {
    Trying("walking to the fire engine to refill");
    if (AtZone(AreaType::FireEngine, zonePos)) WalkOnGround(zonePos);
    return;
  }
  AreaType zone = AreaType::FireEngine;
  if (BaseDataInfo* info = WantedUpgrade(zone)) {
    Trying(fmt::format("buying {} level {} for {} at the {}", info->StrDes(), info->DataLevel() + 1, info->GetCost(),
                       ZoneName(zone)));
    if (!AtZone(zone, zonePos)) return;
    const glm::vec3 me = PlayerPos();
    if (glm::distance(glm::vec2(me.x, me.z), glm::vec2(zonePos.x, zonePos.z)) > kArrive) {
      WalkOnGround(zonePos);
      return;
    }
    if (finger_ == Finger::Held) {
      Lift();
      waitFrames_ = 30;  // the offer slides in
      return;
    }
    if (!BuyAt(zone, info)) {
      Trying(fmt::format("finding the buy button of {} at the {}", info->StrDes(), ZoneName(zone)));
      waitFrames_ = 10;
    }
    return;
  }
  Target* room = NextRoom();
  if (!room) {
    Trying("waiting for the last people to be counted");
    Lift();
    return;
  }
  const glm::vec3 at = room->transform().position();
  const int32_t floor = FloorOf(at.y);
  if (floor > P().maxFloor) {
    Trying(fmt::format("saving gold for the elevator to floor {} ({} of {})", floor, CurrencyMgr::Instance().Gold(),
                       ElevatorMgr::Instance().GetCurData() ? ElevatorMgr::Instance().GetCurData()->GetCost() : 0));
    Lift();
    return;
  }
  if (floor == 1 && P().maxFloor > 1) {
    // Beside the column, so walking in enters the ground floor rather than the platform.
    // Straight in at the room: whatever stands in the corridor is then beside it, not between.
    Trying(fmt::format("walking into floor 1 at room {}", room->id));
    WalkOnGround({at.x, 0.0f, kGroundZ});
    return;
  }
  Trying(floor == 1 ? fmt::format("walking into floor 1 at room {}", room->id)
                    : fmt::format("walking onto the elevator for room {} on floor {}", room->id, floor));
  WalkOnGround({floor == 1 ? at.x : 0.0f, 0.0f, kGroundZ});
}

void AutoPlayer::OnElevator() {
  Lift();
  Target* room = NextRoom();
  const bool full = static_cast<int32_t>(P().humanList.size()) >= P().maxHumanNumber;
  int32_t want = 1;
  bool goOut = leaving_ || full || !room || WantsRefill();
  if (!goOut) {
    want = FloorOf(room->transform().position().y);
    if (want > P().maxFloor) goOut = true;
  }
  if (!P().humanList.empty() && room && FloorOf(room->transform().position().y) != P().curFloor) goOut = true;
  const float reach = Reach();
  if (goOut) want = 1;
  Trying(goOut ? "riding down to leave the building" : fmt::format("riding to floor {}", want));
  if (P().curFloor < want) {
    Swipe({0.0f, reach});
  } else if (P().curFloor > want || goOut) {
    Swipe({0.0f, -reach});
  } else {
    // Screen right steps off toward -x.
    Swipe({room->transform().position().x < 0.0f ? reach : -reach, 0.0f});
  }
  waitFrames_ = 6;
}

void AutoPlayer::InBuilding() {
  const glm::vec3 me = PlayerPos();
  const int32_t here = P().curFloor;
  Target* room = NextRoom();
  const bool roomHere = room && FloorOf(room->transform().position().y) == here &&
                        !(corridorBlocked_.count(room->id) && std::abs(room->transform().position().x - me.x) > 1.0f);
  const bool full = static_cast<int32_t>(P().humanList.size()) >= P().maxHumanNumber;
  const bool dry = room && roomHere && FireBurns(room) && P().curWater <= 0.05f;
  if (full || dry || !roomHere || (!P().humanList.empty() && !roomHere)) leaving_ = true;
  if (roomHere && !full && !dry) leaving_ = false;

  if (leaving_) {
    const bool up = room && !full && !dry && P().humanList.empty() && FloorOf(room->transform().position().y) > here &&
                    FloorOf(room->transform().position().y) <= P().maxFloor;
    if (here == 1 && !up) {
      Trying("leaving the ground floor");
      // Where a swipe down keeps the firefighter inside, step aside first.
      if (me.x > -1.75f && me.x < -0.15f) {
        WalkInCorridor(0.3f);
        return;
      }
      Swipe({0.0f, -Reach()});
      waitFrames_ = 6;
      return;
    }
    Trying(up ? "walking to the elevator to ride up" : fmt::format("walking to the elevator on floor {}", here));
    if (std::abs(me.x) > kColumnX) {
      WalkInCorridor(0.0f);
      return;
    }
    Swipe({0.0f, up ? Reach() : -Reach()});
    waitFrames_ = 6;
    return;
  }

  const glm::vec3 at = room->transform().position();
  if (FireBurns(room)) {
    FireProxy* fire = room->fire;
    if (P().fire.Get() == fire) {
      Trying(fmt::format("spraying the fire of room {} ({:.2f} left, water {:.1f})", room->id, fire->fireProgress, P().curWater));
      Lift();
      return;
    }
    Trying(fmt::format("walking to the fire of room {} on floor {}", room->id, here));
    WalkInCorridor(fire->transform().position().x, room);
    return;
  }
  // The fire is out and people are still inside: walk into the room to take them along.
  Trying(fmt::format("walking into room {} for {} people", room->id, Waiting(room)));
  if (std::abs(at.x - me.x) < 0.2f) {
    Lift();
    return;
  }
  WalkInCorridor(at.x, room);
}
