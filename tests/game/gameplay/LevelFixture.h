// A small world for the level and rescue tests: real physics, a real save file, the station managers,
// and the environment and level templates of the fixture folder (or the game's own, when asked).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/StartUp.h"
#include "game/data/LocalSave.h"
#include "game/data/ObjectPool.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "tests/helpers/TempFolder.h"

namespace level_test {

// Drives the level manager every frame, as the start-up component does in the game.
class LevelDriver : public engine::Component {
 public:
  void Update() override { LevelMgr::Instance().OnUpdate(); }
};

inline const std::filesystem::path kLevelFixtures =
    std::filesystem::path(BRIGADE_ASSETS_DIR).parent_path() / "tests" / "fixtures" / "level";

// The firefighter's frame work that water and rescue rely on, in the order the player controller runs it.
class PlayerDriver : public engine::Component {
 public:
  void Update() override {
    PlayerMgr& p = PlayerMgr::Instance();
    p.Extinguishing();
    p.AddWater();
    p.UpdateHuman();
  }
};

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
    StartUp::Run(StartUp::kWorld);
  }
  // The game stops and starts again on the same save: a new scene, every manager loaded anew.
  void Restart() {
    LevelMgr::Instance().ClearMsg();
    FreshScene();
    OpenSave();
    StartGame();
  }

  // The firefighter as water and rescue see it: a kinematic body tagged "Player" with the figure, the
  // warning above it, the refill effects and the camera, and the player controller pointed at them.
  static engine::SceneObject* MakePlayer(const glm::vec3& pos) {
    engine::SceneObject* o = engine::SceneObject::Create("Player");
    o->SetTag("Player");
    o->transform().SetPosition(pos);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0.0f, 0.8f, 0.0f});
    o->AddComponent<engine::RigidBody>()->SetKinematic(true);
    o->AddComponent<PlayerDriver>();
    engine::SceneObject* character = engine::SceneObject::Create("Character", &o->transform());
    engine::SceneObject* warning = engine::SceneObject::Create("Warning", &character->transform());
    engine::SceneObject* drops = engine::SceneObject::Create("drop_Fx", &character->transform());
    engine::SceneObject* ring = engine::SceneObject::Create("VipCircle2", &character->transform());
    engine::SceneObject* cam = engine::SceneObject::Create("Main Camera", &o->transform());
    cam->SetTag("MainCamera");
    cam->transform().SetLocalPosition({0.0f, 3.0f, 6.0f});
    PlayerMgr::Renew();  // a fresh firefighter: a full tank, no followers, on the ground, not busy
    PlayerMgr& p = PlayerMgr::Instance();
    p.trPlayer = &o->transform();
    p.trCharacter = &character->transform();
    p.camera = cam->AddComponent<engine::Camera>();
    p.trCanvasContainer = &warning->transform();
    p.goDrop = drops;
    p.goWaterCircle = ring;
    warning->SetActive(false);
    drops->SetActive(false);
    ring->SetActive(false);
    return o;
  }
  static PlayerMgr& Player() { return PlayerMgr::Instance(); }

  static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Get().RunFrame(dt); }
  static void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  static LevelMgr& Level() { return LevelMgr::Instance(); }
  static int Gold() { return CurrencyMgr::Instance().Gold(); }

  testing_support::TempFolder save;
};

}  // namespace level_test
