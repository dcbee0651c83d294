// A small world for the firefighter's tests: real physics and tweens, the station managers, the level
// manager with the fixture's environment (ground, building front, corridor crate, elevator), and the
// player manager driven every frame and every physics step as the start-up component drives it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/Send.h"
#include "game/core/StartUp.h"
#include "game/data/ObjectPool.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"

namespace player_test {

inline const std::filesystem::path kPlayerFixtures =
    std::filesystem::path(BRIGADE_ASSETS_DIR).parent_path() / "tests" / "fixtures" / "player";

// Drives the player manager as the start-up component does in the game.
class PlayerDriver : public engine::Component {
 public:
  void Update() override { PlayerMgr::Instance().OnUpdate(); }
  void FixedUpdate() override { PlayerMgr::Instance().OnFixedUpdate(); }
};

class PlayerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Resources::SetRoot(kPlayerFixtures);
    RegisterGameComponents();
    engine::Prefs::Reset();
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(nullptr);
    e.SetPointerRouter(nullptr);
    e.SetRenderer(nullptr);
    e.Reset();
    e.SetPhysics(&engine::PhysicsWorld::Get());
    engine::Screen::SetSize(1080, 1920);
    // One manager for the whole process: cases that run several games in a row start it clean.
    PlayerMgr::Renew();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
  }

  // Start-up from the pool to the battle start; `elevatorLevel` is bought before it.
  void StartGame(int elevatorLevel = 0) {
    engine::SceneObject* host = engine::SceneObject::Create("Launch");
    host->AddComponent<CoDelegator>();
    host->AddComponent<PlayerDriver>();
    StartUp::Run(StartUp::Pool | StartUp::Gold | StartUp::Stations);
    ElevatorMgr::Instance().GetCurData()->SetDataLevel(elevatorLevel);
    StartUp::Run(StartUp::Level | StartUp::Player);
    PlayerMgr::Instance().StartBattle();
    Frames(2);  // the body joins the physics world and settles
  }

  static PlayerMgr& P() { return PlayerMgr::Instance(); }
  static ElevatorView& Elevator() { return *LevelMgr::Instance().elevator.Get(); }
  static glm::vec3 Pos() { return P().trPlayer->position(); }
  static float Yaw() { return P().trCharacter->eulerAngles().y; }

  static void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(dt);
  }
  static void Seconds(float s, float dt = kFrame) { Frames(static_cast<int>(std::lround(s / dt)), dt); }

  // Pointer messages exactly as the touch surface sends them.
  static void Pointer(SendType type, glm::vec2 at) {
    engine::PointerEventData data;
    data.position = at;
    ::Send::SendMsg(type, {static_cast<const engine::PointerEventData*>(&data)});
  }
  static void Down(glm::vec2 at = {540.0f, 900.0f}) { Pointer(SendType::PointerDown, at); }
  static void DragBy(glm::vec2 by, glm::vec2 from = {540.0f, 900.0f}) { Pointer(SendType::Drag, from + by); }
  static void Up(glm::vec2 at = {540.0f, 900.0f}) { Pointer(SendType::PointerUp, at); }
  // A held drag of `by` pixels from the down point.
  static void Hold(glm::vec2 by) {
    Down();
    DragBy(by);
  }

  // Places the firefighter on the ground area at once (as a restart does) and lets physics take it.
  static void PlaceAt(glm::vec3 p) {
    P().trPlayer->SetPosition(p);
    Frames(1);
  }

  // Walks from the ground area in at the building front: up to the front, then a swipe up.
  void EnterGroundFloorAt(float x) {
    PlaceAt({x, 0.0f, -14.8f});
    Hold({0.0f, 300.0f});
    Frames(3);
    Up();
    Seconds(1.2f);
  }
  // Onto the platform from the building front (elevator bought).
  void BoardPlatform() {
    PlaceAt({0.0f, 0.0f, -14.8f});
    Hold({0.0f, 300.0f});
    Frames(3);
    Up();
    Seconds(1.0f);
  }
  static bool Busy() { return P().isElevatorMove; }
  void WaitWhileBusy(float maxSeconds = 6.0f) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && Busy(); ++i) Frames(1);
  }
};

}  // namespace player_test
