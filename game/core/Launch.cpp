// Start-up order of the game's managers.
#include "game/core/Launch.h"

#include <locale>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/BattleMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Util.h"
#include "game/data/ObjectPool.h"
#include "game/data/RefDataMgr.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/LevelIncome.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/meta/GradeMgr.h"
#include "game/meta/PlayerLook.h"
#include "game/meta/ScoreMgr.h"
#include "game/meta/SettingsMgr.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/SignMgr.h"
#include "game/meta/TaskMgr.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MetaButtons.h"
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
  GameStateMgr::Instance().SwitchState(GameState::Loading);
  RefDataMgr::Instance().InitBasic();
  InitLogic();
}

void Launch::InitLogic() {
  ObjectPool::Instance().Init();
  BattleMgr::Instance().Init();
  GradeMgr::Instance().Init();
  CurrencyMgr::Instance().Init();
  ScoreMgr::Instance().Init();
  // The shop listens for completed tasks before the tasks are built: a task already met at
  // start-up unlocks its items.
  ShopMgr::Instance().Init();
  TaskMgr::Instance().Init();
  SignMgr::Instance().Init();
  SettingsMgr::Instance().Init();
  // Gold is loaded before the upgrade records, which the level and player managers read.
  ElevatorMgr::Instance().InitData();
  FireEngineMgr::Instance().InitData();
  WateringCarMgr::Instance().Init();
  // The environment and the current level, before the player is put into them.
  LevelMgr::Instance().Init();
  // The player takes its place in the level the level manager has built.
  PlayerMgr::Instance().Init();
  // The level's pay is counted from here on; the firefighter wears the item in use.
  LevelIncome::Instance().Init();
  PlayerLook::Instance().Init();
  // The small buttons around play sit on the main window before it first opens.
  MetaButtons::AttachTo(MainWindow::Instance());
  // Play starts in the frame the game came up in: the loading window closes as the main one opens.
  GameStateMgr::Instance().SwitchState(GameState::Main);
  if (SoundMgr* sound = SoundMgr::Live()) sound->PlayMusic(SoundNames::Music);
}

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
