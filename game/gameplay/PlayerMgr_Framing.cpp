// The building camera's framing: the whole floor in the part of the screen the play screen leaves free,
// worked out for the screen it runs on, and the ground-area pieces that would stand in front of it.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/FloorFraming.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"

namespace {

// A floor as the building camera frames it, from where the firefighter stands on its corridor: the
// building's width about its middle, up to the top of the room fronts, back to the room fronts.
constexpr float kFloorMiddleX = 0.0f;
constexpr float kFloorHalfWidth = 7.4f;
constexpr float kRoomFrontHeight = 3.0f;
constexpr float kRoomFrontDepth = 1.0f;
constexpr float kCorridorZ = -16.5f;
// Room kept between the framed floor and the screen's edges and buttons, as a share of the screen's
// shorter side.
constexpr float kFloorMargin = 0.025f;
// How long the camera takes to the floor's new framing when the screen changes under it.
constexpr float kReframeTime = 0.3f;

// The corners of a floor's box, `halfWidth` to each side of its middle, from its corridor line.
std::array<glm::vec3, 8> FloorCorners(float halfWidth, const glm::vec3& at) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    corners[i] = at + glm::vec3{i & 1 ? halfWidth : -halfWidth, i & 2 ? kRoomFrontHeight : 0.0f, i & 4 ? -kRoomFrontDepth : 0.0f};
  }
  return corners;
}

}  // namespace

PlayerMgr::FramedFor PlayerMgr::FramingNow() const {
  return {engine::Screen::width(), engine::Screen::height(), engine::Screen::safeInsets(), MainWindowHooks::IsOpen()};
}

void PlayerMgr::FrameFloor() {
  framedFor_ = FramingNow();
  if (!camera || !trBuildingCamera || !cameraRig) return;
  const auto* markerCam = trBuildingCamera->gameObject().GetComponent<engine::Camera>();
  const float fov = markerCam ? markerCam->fieldOfView() : camera->fieldOfView();
  // A screen narrower than the camera is made for widens its view; the marker's view widens alike.
  const float widen = std::tan(glm::radians(camera->shownFieldOfView()) * 0.5f) /
                      std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
  framedView_ = {trBuildingCamera->localRotation(), std::tan(glm::radians(fov) * 0.5f) * widen,
                 {float(engine::Screen::width()), float(engine::Screen::height())}};
  // Wide enough that the shift toward a fire keeps the far end in the frame too.
  const auto corners = FloorCorners(kFloorHalfWidth + kFireShiftX, glm::vec3(0.0f));
  const std::vector<engine::Rect> covered = MainWindowHooks::HudRects();
  const float margin = kFloorMargin * float(std::min(engine::Screen::width(), engine::Screen::height()));
  const std::optional<glm::vec3> at = FloorFraming::FitFree(corners, framedView_, covered, margin);
  if (!at) return;
  // Sideways the rig holds the view; the pose keeps x 0, the line the shift toward a fire starts from.
  cameraRig->anchorX = kFloorMiddleX + at->x;
  trBuildingCamera->SetLocalPosition({0.0f, at->y, at->z});
}

void PlayerMgr::KeepFloorFramed() {
  if (FramingNow() == framedFor_) return;
  FrameFloor();
  if (state == PlayerState::Square) return;
  CullForeground();
  if (!isElevatorMove) TweenCamera(trBuildingCamera.Get(), kReframeTime);
}

void PlayerMgr::CullForeground() {
  foreground_.Collect(LevelMgr::Instance().goEnv.Get());
  if (!trBuildingCamera || !cameraRig) return;
  const glm::vec3 floor{kFloorMiddleX, FloorHeight(curFloor), kCorridorZ};
  const glm::vec3 local = trBuildingCamera->localPosition();
  const glm::vec3 eye{cameraRig->anchorX + local.x, floor.y + local.y, floor.z + local.z};
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  float nearest = std::numeric_limits<float>::max();
  for (const glm::vec3& corner : FloorCorners(kFloorHalfWidth, floor)) {
    const glm::vec3 s = FloorFraming::Project(corner, eye, framedView_);
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
    nearest = std::min(nearest, s.z);
  }
  foreground_.Apply(eye, framedView_, {lo, hi - lo}, nearest);
}
