// Holds the battle state; starting the battle starts the player's play.
#pragma once

#include "game/core/BattleState.h"
#include "game/core/Singleton.h"

class BattleMgr : public Singleton<BattleMgr> {
 public:
  BattleState state = BattleState::Wait;

  void Init() {}
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}
  void StartBattle();
};
