// The camera held inside the building: near a corridor's end the view stops at the building's outer
// walls instead of following the firefighter out past them, so the end wall is seen and the outside not.
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

constexpr float kOuterWallX = 7.7f;      // the building's side walls, outside faces
constexpr float kBuildingFrontZ = -14.5f;
constexpr float kHoldEaseTime = 0.12f;  // how quickly the hold takes and lets go

}  // namespace

void PlayerMgr::ReleaseCameraHold() {
  if (engine::Camera* cam = camera.Get(); cam && cameraHold_ != 0.0f) {
    engine::Transform& t = cam->transform();
    glm::vec3 p = t.localPosition();
    p.x -= cameraHold_;
    t.SetLocalPosition(p);
  }
}

float PlayerMgr::CameraHoldWanted() const {
  engine::Camera* cam = camera.Get();
  if (state == PlayerState::Square || !cam || !trPlayer) return 0.0f;
  // How wide the view is where the corridor meets the building front, at the firefighter's floor.
  const engine::Transform& t = cam->transform();
  const glm::vec3 from = t.position();
  const float depth = glm::dot(glm::vec3(from.x, trPlayer->position().y, kBuildingFrontZ) - from, t.forward());
  if (depth <= 0.0f) return 0.0f;
  const float half = depth * std::tan(glm::radians(cam->shownFieldOfView()) * 0.5f) * cam->aspect();
  const float reach = std::max(kOuterWallX - half, 0.0f);
  return std::clamp(from.x, -reach, reach) - from.x;
}

void PlayerMgr::OnLateUpdate() {
  engine::Camera* cam = camera.Get();
  if (!cam) return;
  const float dt = engine::Time::deltaTime();
  const float wanted = CameraHoldWanted();
  cameraHold_ += (wanted - cameraHold_) * (dt > 0.0f ? 1.0f - std::exp(-dt / kHoldEaseTime) : 1.0f);
  if (std::abs(cameraHold_) < 1e-4f && wanted == 0.0f) cameraHold_ = 0.0f;
  engine::Transform& t = cam->transform();
  glm::vec3 p = t.localPosition();
  p.x += cameraHold_;
  t.SetLocalPosition(p);
}
