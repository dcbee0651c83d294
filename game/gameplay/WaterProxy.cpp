// A refill water drop flying from the fire engine to the firefighter.
#include "game/gameplay/WaterProxy.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/ToolMgr.h"
#include "game/data/ObjectPool.h"

// Flies a pooled drop along a curve to its target and hands it back to the pool on arrival.
// SetTarget places it at startPos, and Update advances it through Move.
void WaterProxy::Register() {
  engine::RegisterComponent<WaterProxy>("WaterProxy")
      .Field("speed", &WaterProxy::speed)
      .Field("startPos", &WaterProxy::startPos);
}

void WaterProxy::SetTarget(engine::Transform* value) {
  transform().SetPosition(startPos);
  target = value ? &value->gameObject() : nullptr;
}

void WaterProxy::Update() { Move(engine::Time::deltaTime()); }

void WaterProxy::Move(float dt) {
  engine::SceneObject* to = target.Get();
  if (to == nullptr) return;
  // Tested before the step, so the end position is still shown for a frame. Progress is zeroed
  // here for the next use, as SetTarget does not reset it.
  if (progress >= 1.0f) {
    progress = 0.0f;
    ObjectPool::Instance().Recycle(&gameObject(), false);
    return;
  }
  progress += dt * speed;
  const glm::vec3 end = to->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  // The control point uses the drop's current position, so it shifts toward the target during
  // flight.
  const glm::vec3 mid = (to->transform().position() + transform().position()) * 0.5f + glm::vec3(0.0f, 1.0f, 0.0f);
  transform().SetPosition(ToolMgr::Instance().GetBezierPoint(startPos, mid, end, progress));
}
