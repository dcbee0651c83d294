// The start-up order of the game's managers: the one place it is written.
#include "game/core/StartUp.h"

#include "game/core/BattleMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/ObjectPool.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/AwayIncome.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/LevelIncome.h"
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
#include "game/ui/WelcomeBackWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

struct Step {
  StartUp::Phase phase;
  void (*run)();
};

// The order carries what each phase needs of the ones before it.
constexpr Step kOrder[] = {
    {StartUp::Loading, [] { GameStateMgr::Instance().SwitchState(GameState::Loading); }},
    // The shop table is read before the shop builds its items from it.
    {StartUp::Tables, [] { RefDataMgr::Instance().InitBasic(); }},
    // The pool's root is there before any manager takes objects from the pool.
    {StartUp::Pool, [] { ObjectPool::Instance().Init(); }},
    {StartUp::Battle, [] { BattleMgr::Instance().Init(); }},
    {StartUp::Grade, [] { GradeMgr::Instance().Init(); }},
    {StartUp::Gold, [] { CurrencyMgr::Instance().Init(); }},
    {StartUp::Score, [] { ScoreMgr::Instance().Init(); }},
    // The shop listens for completed tasks before the tasks are built: a task already met at
    // start-up unlocks its items.
    {StartUp::Shop, [] { ShopMgr::Instance().Init(); }},
    {StartUp::Tasks, [] { TaskMgr::Instance().Init(); }},
    {StartUp::SignIn, [] { SignMgr::Instance().Init(); }},
    {StartUp::Settings, [] { SettingsMgr::Instance().Init(); }},
    // Gold is loaded before the upgrade records, which the level and player managers read.
    {StartUp::Stations,
     [] {
       ElevatorMgr::Instance().InitData();
       FireEngineMgr::Instance().InitData();
       WateringCarMgr::Instance().Init();
     }},
    // The environment and the current level, before the player is put into them.
    {StartUp::Level, [] { LevelMgr::Instance().Init(); }},
    // The player takes its place in the level the level manager has built.
    {StartUp::Player, [] { PlayerMgr::Instance().Init(); }},
    {StartUp::Income, [] { LevelIncome::Instance().Init(); }},
    {StartUp::Look, [] { PlayerLook::Instance().Init(); }},
    // The small buttons around play sit on the main window before it first opens.
    {StartUp::Buttons, [] { MetaButtons::AttachTo(MainWindow::Instance()); }},
    // Play starts in the frame the game came up in: the loading window closes as the main one opens.
    {StartUp::Play,
     [] {
       GameStateMgr::Instance().SwitchState(GameState::Main);
       if (SoundMgr* sound = SoundMgr::Live()) sound->PlayMusic(SoundNames::Music);
     }},
    // Over play, once it has started: the gold earned away waits there for the player to collect it.
    {StartUp::Away,
     [] {
       if (AwayIncome::Instance().BookAtStart() > 0) WindowMgr::Instance().OpenWindow<WelcomeBackWindow>();
     }},
};

constexpr bool EveryPhaseOnceInItsOrder() {
  uint32_t last = 0;
  StartUp::Phases seen = 0;
  for (const Step& step : kOrder) {
    if (step.phase <= last) return false;
    last = step.phase;
    seen |= step.phase;
  }
  return seen == StartUp::kAll;
}
static_assert(EveryPhaseOnceInItsOrder(), "each phase runs once, in the order the phases are listed in");

}  // namespace

void StartUp::Run(Phases phases) {
  for (const Step& step : kOrder) {
    if ((phases & step.phase) != 0) step.run();
  }
}
