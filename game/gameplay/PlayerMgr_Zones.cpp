// The station zones' side of the firefighter: the upgrade offer and its camera pose.
#include "game/gameplay/PlayerMgr.h"

void PlayerMgr::ShowLevelUpBtn(bool, float) {}
