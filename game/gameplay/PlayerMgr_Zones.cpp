// The station zones' side of the firefighter: the close-up camera pose of an open upgrade panel.
#include "engine/core/Transform.h"
#include "game/gameplay/PlayerMgr.h"

void PlayerMgr::ShowLevelUpBtn(bool isShow, float time) {
  if (isShow) {
    TweenCamera(kUpgradeCameraPosition, engine::Transform::EulerToQuat(kUpgradeCameraEuler), kUpgradeCameraFov, time);
    return;
  }
  // On the platform, or in the middle of a move, the camera is the move's to place.
  if (isElevatorMove || state == PlayerState::Elevator) return;
  TweenCamera((state == PlayerState::Square ? trSquareCamera : trBuildingCamera).Get(), time);
}
