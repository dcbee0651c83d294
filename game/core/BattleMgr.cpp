// Battle start.
#include "game/core/BattleMgr.h"

void BattleMgr::StartBattle() {
  // The player's own start joins here when the player controller exists.
  state = BattleState::Game;
}
