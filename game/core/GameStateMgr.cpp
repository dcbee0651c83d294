// State switches.
#include "game/core/GameStateMgr.h"

#include "engine/core/Log.h"
#include "game/core/BattleMgr.h"
#include "game/ui/BattleWindow.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"

void GameStateMgr::SwitchState(GameState state) {
  if (state == curState) engine::Log::Error("The Same State, Please Check Code");
  preState = curState;
  curState = state;
  // One window group per state; windows of other groups stay open across switches.
  for (int group = 0; group <= 4; ++group) WindowMgr::Instance().CloseGroupWindow(group);
  switch (curState) {
    case GameState::None:
      break;
    case GameState::Loading:
      WindowMgr::Instance().OpenWindow<LoadingWindow>();
      break;
    case GameState::Main:
      // The battle starts once the main window is open.
      WindowMgr::Instance().OpenWindow<MainWindow>();
      BattleMgr::Instance().StartBattle();
      break;
    case GameState::Battle:
      WindowMgr::Instance().OpenWindow<BattleWindow>();
      break;
    case GameState::GameOver:
      WindowMgr::Instance().OpenWindow<GameOverWindow>();
      break;
    default:
      engine::Log::Error("Undefined:" + EnumName(curState));
      break;
  }
}
