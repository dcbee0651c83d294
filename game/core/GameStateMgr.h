// Switches the application state: closes the window groups and opens the new state's window.
#pragma once

#include "game/core/GameState.h"
#include "game/core/Singleton.h"

class GameStateMgr : public Singleton<GameStateMgr> {
 public:
  GameState curState = GameState::None;
  GameState preState = GameState::None;

  void Init() {}
  void Clear() {}
  void SwitchState(GameState state);
};
