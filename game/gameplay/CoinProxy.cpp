// Coin flights.
#include "game/gameplay/CoinProxy.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/UIRect.h"
#include "game/core/ToolMgr.h"
#include "game/data/ObjectPool.h"

// Flies pooled coins to a target and reports each landing. Launch takes coins from the pool, sets
// their callbacks and starts MoveToTraget, which bursts a coin outward or goes straight to
// FlyToTarget. Both legs share `flight_`, and the end of the last one calls Arrive, which recycles
// the coin and then runs its callback.
void CoinProxy::Awake() { rect = gameObject().GetComponent<engine::UIRect>(); }

void CoinProxy::MoveToTraget(const glm::vec3& startPos, const glm::vec3& endPos, float time, float radius) {
  engine::Transform& t = transform();
  flight_.Kill(false);
  // The start is a screen pixel: on a screen canvas that is the coin's world position, whatever
  // the window's placement and the canvas's scale.
  t.SetPosition({startPos.x, startPos.y, t.position().z});
  // Read back after the move, so the burst is centred on the start pixel but keeps the coin's own
  // depth.
  const glm::vec3 c = t.position();
  const int a = ToolMgr::Instance().RangeWithMax(0, 360);
  // Radius in canvas units, so the burst looks the same on every screen size.
  const float scale = t.parent() != nullptr ? t.parent()->lossyScale().x : 1.0f;
  // A radius of 1 under a parent scaled by 2 scatters 280 world units.
  const float distance = radius * kScatterUnits * scale;
  flyPos = ToolMgr::GetRotPos(c + glm::vec3(0.0f, distance, 0.0f), c, float(a), false);
  const float burstTime = 0.5f * radius;
  // A zero radius has no burst to play; Launch passes 0 for a single coin, which therefore flies
  // straight.
  if (burstTime <= 0.0f || distance <= 0.0f) {
    FlyToTarget(endPos, time);
    return;
  }
  // The callback holds a Ref and checks it, because the coin may be gone by the time the tween
  // completes.
  engine::Ref<CoinProxy> self(this);
  flight_ = engine::DOMove(t, flyPos, burstTime).OnComplete([self, endPos, time] {
    if (CoinProxy* coin = self.Get()) coin->FlyToTarget(endPos, time);
  });
}

void CoinProxy::FlyToTarget(const glm::vec3& endPos, float time) {
  engine::Ref<CoinProxy> self(this);
  flight_ = engine::DOMove(transform(), endPos, time).OnComplete([self] {
    if (CoinProxy* coin = self.Get()) coin->Arrive();
  });
}

void CoinProxy::Arrive() {
  flight_ = {};
  // Taken out of the member before recycling, so the pooled coin keeps no old callback and `done`
  // can launch coins again, even this one.
  std::function<void()> done = std::move(onArrive_);
  onArrive_ = nullptr;
  ObjectPool::Instance().Recycle(&gameObject(), false);
  if (done) done();
}

int CoinProxy::Launch(engine::Transform& parent, const glm::vec3& from, const glm::vec3& to, int count,
                      const CoinPace& pace, const std::function<void(int)>& onLand) {
  const float radius = count == 1 ? 0.0f : pace.radius;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* go = ObjectPool::Instance().Get("Coin", &parent, false);
    if (go == nullptr) return i;  // no "Coin" template: the pool has logged it
    auto* coin = go->GetComponent<CoinProxy>();
    if (coin == nullptr) {
      engine::Log::Error("The \"Coin\" template has no CoinProxy");
      ObjectPool::Instance().Recycle(go, true);
      return i;
    }
    go->transform().SetAsLastSibling();
    if (onLand) coin->SetOnArrive([onLand, i] { onLand(i); });
    // With time 1 and stagger 0.1, coin 3 flies for 1.3 seconds; the burst before it lasts equally
    // long for the whole group, so the landings stay spaced by the stagger.
    coin->MoveToTraget(from, to, pace.time + pace.stagger * float(i), radius);
  }
  return count;
}

void CoinProxy::Register() { engine::RegisterComponent<CoinProxy>("CoinProxy"); }
