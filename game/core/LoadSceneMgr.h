// Loads a scene under the loading state, at once or frame by frame with progress, then switches state.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
 public:
  void Init() {}
  void Clear() {}
  void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
  void LoadSceneSyn(const std::string& sceneName, GameState nextState);
  // The routine of the background load; not started by itself.
  engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
};
