// The station zones' side of the firefighter: the close view of a station while its upgrades are offered.
#include "game/gameplay/PlayerMgr.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTweens.h"

namespace {
// Local to the camera's parent, like the markers of the three places.
constexpr glm::vec3 kUpgradeCameraPosition{0.0f, 2.0f, 2.5f};
constexpr glm::vec3 kUpgradeCameraEuler{31.993f, 180.0f, 0.0f};
constexpr float kUpgradeCameraFov = 83.0f;
}  // namespace

void PlayerMgr::ShowLevelUpBtn(bool isShow, float time) {
  if (camera == nullptr) return;
  if (isShow) {
    camMove_.Kill();
    camTurn_.Kill();
    camFov_.Kill();
    engine::Transform& cam = camera->transform();
    camMove_ = engine::DOLocalMove(cam, kUpgradeCameraPosition, time);
    camTurn_ = engine::DOLocalRotate(cam, kUpgradeCameraEuler, time);
    camFov_ = engine::DOFieldOfView(*camera, kUpgradeCameraFov, time);
    return;
  }
  // A scripted move or the ride owns the camera; the next change of place sets its pose.
  if (isElevatorMove || state == PlayerState::Elevator) return;
  TweenCamera(state == PlayerState::Building ? trBuildingCamera : trSquareCamera, time);
}
