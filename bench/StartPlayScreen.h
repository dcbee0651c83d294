// The start scene run through start-up on a headless screen, as the play-screen benchmarks measure it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "game/GameComponents.h"
#include "game/ui/MainWindow.h"

namespace bench {

// Loads the start scene on `platform` from an empty in-memory save and runs a second of frames; the main
// window when start-up left it open, null otherwise.
inline MainWindow* StartPlayScreen(engine::HeadlessPlatform& platform) {
  engine::Log::SetEchoToStderr(false);
  engine::Prefs::Reset();
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  e.SetPlatform(&platform);
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  if (!engine::SceneLoader::Load("Scenes/Start")) return nullptr;
  for (int i = 0; i < 60; ++i) e.RunFrame(1.0f / 60.0f);
  MainWindow* w = MainWindow::Instance();
  return w != nullptr && w->hasOpen ? w : nullptr;
}

}  // namespace bench
