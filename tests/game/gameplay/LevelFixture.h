// A small world for the level and rescue tests: real physics, a real save file, the station managers,
// and the environment and level templates of the fixture folder (or the game's own, when asked).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/data/LocalSave.h"
#include "game/data/ObjectPool.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "tests/helpers/TempFolder.h"

namespace level_test {

// Drives the level manager every frame, as the start-up component does in the game.
class LevelDriver : public engine::Component {
 public:
  void Update() override { LevelMgr::Instance().OnUpdate(); }
};

inline const std::filesystem::path kLevelFixtures =
    std::filesystem::path(BRIGADE_ASSETS_DIR).parent_path() / "tests" / "fixtures" / "level";

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(kLevelFixtures);
    RegisterGameComponents();
    OpenSave();
    FreshScene();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
  }

  // The save on disk, as the game keeps it.
  void OpenSave() {
    engine::Prefs::Reset();
    engine::Prefs::Use(engine::PrefsStore::Open(save.path()));
  }
  static void FreshScene() {
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(nullptr);
    e.SetPointerRouter(nullptr);
    e.SetRenderer(nullptr);
    e.Reset();
    e.SetPhysics(&engine::PhysicsWorld::Get());
  }
  // What start-up does before the level manager, then the level manager itself.
  static void StartGame() {
    engine::SceneObject* host = engine::SceneObject::Create("Launch");
    host->AddComponent<CoDelegator>();
    host->AddComponent<LevelDriver>();
    ObjectPool::Instance().Init();
    CurrencyMgr::Instance().Init();
    ElevatorMgr::Instance().InitData();
    FireEngineMgr::Instance().InitData();
    WateringCarMgr::Instance().Init();
    LevelMgr::Instance().Init();
  }
  // The game stops and starts again on the same save: a new scene, every manager loaded anew.
  void Restart() {
    LevelMgr::Instance().ClearMsg();
    FreshScene();
    OpenSave();
    StartGame();
  }

  static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Get().RunFrame(dt); }
  static void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  static LevelMgr& Level() { return LevelMgr::Instance(); }
  static int Gold() { return CurrencyMgr::Instance().Gold(); }

  testing_support::TempFolder save;
};

}  // namespace level_test
