// Battle start.
#include "game/core/BattleMgr.h"

#include "game/gameplay/PlayerMgr.h"

// Enters the Game state first, so PlayerMgr's StartBattle can already read it.
void BattleMgr::StartBattle() {
  state = BattleState::Game;
  PlayerMgr::Instance().StartBattle();
}
