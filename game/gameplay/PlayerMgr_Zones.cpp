// The station zones' side of the firefighter: the close-up camera pose of an open upgrade panel.
#include "engine/core/Transform.h"
#include "game/gameplay/PlayerMgr.h"

void PlayerMgr::ShowLevelUpBtn(bool isShow, float time) {
  if (isShow) {
    TweenCamera({0.0f, 2.0f, 2.5f}, engine::Transform::EulerToQuat({31.993f, 180.0f, 0.0f}), 83.0f, time);
    return;
  }
  // On the platform, or in the middle of a move, the camera is the move's to place.
  if (isElevatorMove || state == PlayerState::Elevator) return;
  TweenCamera(state == PlayerState::Square ? trSquareCamera : trBuildingCamera, time);
}
