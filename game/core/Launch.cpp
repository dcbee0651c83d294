// The start-up component: brings the game up through the start-up phases and drives the per-frame managers.
#include "game/core/Launch.h"

#include <locale>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/core/StartUp.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/WindowMgr.h"

void Launch::Awake() {
  engine::Log::Info(" Launch Awake Begin......");
  engine::Log::Info(" TarnicFrameWork Version:0.1.5");
  // Every number and date text of the game is en-US (engine::Culture); keep the C library in step.
  std::locale::global(std::locale::classic());
  Util::AddMissingComponent<CoDelegator>(&gameObject());
  Util::AddMissingComponent<SoundMgr>(&gameObject());
  if (engine::Platform* platform = engine::Engine::Get().platform()) {
    platform->SetScreenNeverSleeps(true);
    platform->SetVSync(false);
  }
  engine::World::Get().KeepAlive(gameObject());
}

void Launch::Start() { InitClient(); }

void Launch::InitClient() {
  StartUp::Run(StartUp::kClient);
  InitLogic();
}

void Launch::InitLogic() { StartUp::Run(StartUp::kLogic); }

void Launch::OnApplicationPause(bool paused) {
  if (paused) {
    WindowMgr::Instance().OpenWindow<PauseWindow>();
  } else if (WindowMgr::Instance().IsOpen("PauseWindow")) {
    // The engine gave back the scale it had before the focus went; the pause window holds it at 0.
    engine::Time::SetTimeScale(0.0f);
  }
}

void Launch::Update() {
  PlayerMgr::Instance().OnUpdate();
  LevelMgr::Instance().OnUpdate();
}

void Launch::FixedUpdate() { PlayerMgr::Instance().OnFixedUpdate(); }
