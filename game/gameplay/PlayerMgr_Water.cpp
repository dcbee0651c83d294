// The water tank: spraying the current fire, refilling at the fire engine, the empty-tank warning.
#include "game/gameplay/PlayerMgr.h"

void PlayerMgr::AddFire(FireProxy*) {}

void PlayerMgr::RemoveFire() {}

void PlayerMgr::Extinguishing() {}

void PlayerMgr::AddWater() {}

void PlayerMgr::ChangeAddWaterState(bool) {}

void PlayerMgr::ShowWarning() {}

void PlayerMgr::CloseWarning() {}
