// A person of a room: ids and persistence, following, and the delivery walk.
#include "game/gameplay/Human.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "game/core/CoDelegator.h"
#include "game/data/LocalSave.h"
#include "game/data/ParticleMgr.h"
#include "game/data/SaveKeys.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

constexpr float kStepOutTime = 0.3f;
constexpr float kLookTime = 0.1f;
constexpr float kDeliveryTurnTime = 0.3f;
constexpr float kDeliveryScatter = 0.7f;
constexpr float kToSafetyTime = 0.5f;
// Where the smoothing target stops behind the one ahead: just inside the follow gap, so the person comes
// to rest there (and stops walking) instead of a smoothing lag closer.
constexpr float kSettleGap = Human::FollowGap * 0.95f;
// The corridors end at walls 7 units either side of the middle: no one stands in or past them.
constexpr float kCorridorHalfX = 6.6f;
// A standing person further than this from their place in the line steps over to it.
constexpr float kStepToPlace = 0.15f;

// Holds `targetPos` at least the settling gap behind `leader` on the side `here` is on (along x only
// on the upper floors' corridor), so the line keeps its spacing when it closes up.
void KeepBehind(glm::vec3& targetPos, const glm::vec3& here, const glm::vec3& leader, bool corridor) {
  if (corridor) {
    if (std::abs(targetPos.x - leader.x) >= kSettleGap) return;
    targetPos.x = leader.x + (here.x < leader.x ? -kSettleGap : kSettleGap);
    return;
  }
  const glm::vec2 gap(targetPos.x - leader.x, targetPos.z - leader.z);
  if (glm::length(gap) >= kSettleGap) return;
  glm::vec2 side(here.x - leader.x, here.z - leader.z);
  if (glm::length(side) < 1e-4f) side = gap;
  if (glm::length(side) < 1e-4f) return;
  side = glm::normalize(side) * kSettleGap;
  targetPos.x = leader.x + side.x;
  targetPos.z = leader.z + side.y;
}

// Where a person stands once the line has stopped: one settling gap behind `leader`, extending the line
// straight (away from whoever the leader follows, `leadersLeader`, when there is one), so the people stand
// one behind the other instead of in a knot. Inside the building the line runs along the corridor (x only)
// and everyone keeps to their own z, clear of the rooms.
glm::vec3 StandingSpot(const glm::vec3& here, const glm::vec3& leader, const glm::vec3* leadersLeader, bool inside) {
  glm::vec3 away = leadersLeader ? leader - *leadersLeader : here - leader;
  away.y = 0.0f;
  if (inside) away = glm::vec3(away.x != 0.0f ? (away.x > 0.0f ? 1.0f : -1.0f) : (here.x >= leader.x ? 1.0f : -1.0f), 0.0f, 0.0f);
  if (glm::length(away) < 1e-4f) away = glm::vec3(here.x - leader.x, 0.0f, here.z - leader.z);
  if (glm::length(away) < 1e-4f) return here;
  glm::vec3 spot = leader + glm::normalize(away) * kSettleGap;
  spot.y = here.y;
  if (inside) {
    spot.x = std::clamp(spot.x, -kCorridorHalfX, kCorridorHalfX);
    spot.z = here.z;
  }
  return spot;
}

// One step of critically damped smoothing toward `target`, with no speed limit; it never overshoots.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float dt) {
  if (dt <= 0.0f) return current;
  smoothTime = smoothTime > 1e-4f ? smoothTime : 1e-4f;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 out = target + (change + temp) * decay;
  if (glm::dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = glm::vec3(0.0f);
  }
  return out;
}

// Turns `t` to face `point` at once, keeping upright (only the yaw changes).
void FaceFlat(engine::Transform& t, const glm::vec3& point) {
  const glm::vec3 here = t.position();
  const glm::vec3 to(point.x, here.y, point.z);
  if (glm::length(to - here) > 1e-5f) t.LookAt(to);
}

}  // namespace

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

void Human::OnUpdate() {
  engine::SceneObject* leader = target.Get();
  if (leader == nullptr || !isFollw) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& me = transform();
  const glm::vec3 to = leader->transform().position();
  const glm::vec3 here = me.position();
  if (glm::distance(here, to) > FollowGap) {
    // A short eased turn toward the leader, restarted every tick (kept here so following allocates nothing).
    if (glm::length(to - here) > 1e-5f) {
      turnFrom = me.rotation();
      turnTo = engine::Transform::LookRotation(to - here);
      turnElapsed = 0.0f;
      turning = true;
    }
    AdvanceTurn(dt);
    const bool corridor = targetPos.y > UpperFloorY;
    if (!corridor) {
      targetPos += me.forward() * speed * dt;
    } else {
      targetPos.z = CorridorZ;
      targetPos.x += (here.x < to.x ? 1.0f : -1.0f) * speed * dt;
    }
    KeepBehind(targetPos, here, to, corridor);
    if (!isWalk) SetWalk(true);
  } else {
    AdvanceTurn(dt);
    // Stopped close behind the one ahead: take up a place in the line.
    const Human* ahead = leader->GetComponent<Human>();
    const engine::SceneObject* aheadsLeader = ahead ? ahead->target.Get() : nullptr;
    const glm::vec3 further = aheadsLeader ? aheadsLeader->transform().position() : glm::vec3(0.0f);
    const glm::vec3 spot = StandingSpot(here, to, aheadsLeader ? &further : nullptr, here.z < BuildingFrontZ);
    const bool stepping = glm::distance(spot, here) > kStepToPlace;
    if (stepping) targetPos = glm::vec3(spot.x, targetPos.y, spot.z);
    if (stepping && !isWalk) SetWalk(true);
    if (!stepping && isWalk && !PlayerMgr::Instance().isWalk) SetWalk(false);
  }
  me.SetPosition(SmoothDamp(me.position(), targetPos, velocity, smoothTime, dt));
}

void Human::AdvanceTurn(float dt) {
  if (!turning) return;
  turnElapsed += dt;
  const float t = turnElapsed >= kLookTime ? 1.0f : turnElapsed / kLookTime;
  transform().SetRotation(glm::slerp(turnFrom, turnTo, engine::Evaluate(engine::Ease::OutQuad, t)));
  if (t >= 1.0f) turning = false;
}

void Human::OnSave(const glm::vec3& pos) {
  isSaved = true;
  LocalSave::SetInt(SaveKey(), 1);
  FaceFlat(transform(), pos);
  SetWalk(true);
  engine::DOMoveZ(transform(), RoomExitZ, kStepOutTime).SetEase(engine::Ease::Linear).OnComplete([this] {
    isFollw = true;
    engine::SceneObject* leader = target.Get();
    if (leader && glm::distance(transform().position(), leader->transform().position()) <= FollowGap) SetWalk(false);
    targetPos = transform().position();
  });
}

void Human::MoveToTarget(const glm::vec3& pos, float time) {
  isFollw = false;
  const glm::vec3 dest(pos.x, transform().position().y, pos.z);
  FaceFlat(transform(), dest);
  SetWalk(true);
  engine::DOMove(transform(), dest, time).SetEase(engine::Ease::Linear).OnComplete([this] { SetWalk(false); });
}

void Human::SetTargetPos() { targetPos = transform().position(); }

void Human::SaveComplete(const glm::vec3& pos) {
  isFollw = false;
  const float a = engine::Random::Range(-kDeliveryScatter, kDeliveryScatter);
  const float b = engine::Random::Range(-kDeliveryScatter, kDeliveryScatter);
  CoDelegator::Coroutine(Deliver(this, pos + glm::vec3(a, 0.0f, b)));
}

engine::Routine Human::Deliver(engine::Ref<Human> self, glm::vec3 dest) {
  // A person gone on the way stops there: their tweens end with them.
  co_await engine::DOLookAt(self->transform(), dest, kDeliveryTurnTime);
  if (self.Get() == nullptr) co_return;
  self->SetWalk(true);
  const float walk = glm::distance(self->transform().position(), dest) / self->speed;
  co_await engine::DOMove(self->transform(), dest, walk).SetEase(engine::Ease::Linear);
  if (self.Get() == nullptr) co_return;
  self->Arrive();

  co_await engine::WaitSeconds{CountDelay};
  LevelMgr::Instance().SavePeople();
  if (self.Get() == nullptr) co_return;
  self->SetWalk(true);
  co_await engine::DOLookAt(self->transform(), SafeSpot, kLookTime);
  if (self.Get() == nullptr) co_return;
  co_await engine::DOMove(self->transform(), SafeSpot, kToSafetyTime).SetEase(engine::Ease::Linear);
  if (self.Get() != nullptr) self->gameObject().SetActive(false);
}

void Human::Arrive() {
  if (anim) anim->SetTrigger("Win");
  ParticleMgr::Instance().CreateParticle(ParticleType::FX_Gold, transform().position());
  PlayerMgr::Instance().PayDelivery(DeliveryGold);
  // The pay is saved; the counter takes it as the coins from the ambulance land, before the count.
  MainWindowHooks::FlyGold(MainWindowHooks::ScreenPointOf(transform().position() + glm::vec3(0.0f, kPayHeight, 0.0f)),
                           DeliveryGold, kDeliveryCoins, true, kDeliveryPace);
}

void Human::Reset() { LocalSave::SetInt(SaveKey(), 0); }
