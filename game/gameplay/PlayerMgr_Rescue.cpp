// The people following the firefighter, their panel and the door-opening routine.
#include "game/gameplay/PlayerMgr.h"

void PlayerMgr::SaveHuman(Human*) {}

void PlayerMgr::OnSaveComplete(const glm::vec3&) {}

void PlayerMgr::SetHumanWalk(bool) {}

void PlayerMgr::UpdateHuman() {}

void PlayerMgr::RefreshPeopleUI() {}

void PlayerMgr::OpenDoor(float, Target*) {}
