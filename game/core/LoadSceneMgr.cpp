// Scene loads; the routine runs on the routine host, which survives the scene switch.
#include "game/core/LoadSceneMgr.h"

#include "engine/resources/SceneLoader.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Send.h"

// Enters the loading state, loads the scene in one call or through a routine, then switches to the
// requested state. The two helpers don't enter the loading state themselves, so callers go through
// LoadScene.
void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  if (syn) {
    LoadSceneSyn(sceneName, nextState);
  } else {
    CoDelegator::Coroutine(LoadSceneAsyn(sceneName, nextState));
  }
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
  engine::SceneLoader::Load(sceneName);
  GameStateMgr::Instance().SwitchState(nextState);
}

// The name is taken by value because the routine can outlive the caller's string.
engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
  std::shared_ptr<const engine::SceneLoadOperation> op = engine::SceneLoader::LoadAsync(sceneName);
  // Progress goes out only while below 1, so the state switch, not a final message, marks the end.
  while (op->progress < 1.0f) {
    Send::SendMsg(SendType::LoadingProgress, {op->progress});
    co_await engine::WaitFrame{};
  }
  GameStateMgr::Instance().SwitchState(nextState);
}
