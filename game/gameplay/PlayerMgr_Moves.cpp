// The scripted moves: onto the elevator platform, between floors, off the platform into a floor,
// in from the ground area and out of the building.
#include "game/gameplay/PlayerMgr.h"

float PlayerMgr::FloorHeight(int32_t floor) {
  switch (floor) {
    case 2: return 3.8f;
    case 3: return 7.3f;
    default: return 0.4f;
  }
}

void PlayerMgr::MoveToElevator(const glm::vec3&) {}

void PlayerMgr::ChangeFloor(int32_t) {}

void PlayerMgr::MoveToBuilding(bool) {}

void PlayerMgr::MoveToBuilding() {}

void PlayerMgr::ExitBuilding() {}
