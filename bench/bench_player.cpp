// The firefighter's own work per frame plus per physics step while a finger walks it, in each of its
// three places (goal: under 20 microseconds, no heap allocation), against a whole headless engine frame
// of the same scene walking on the ground area (the baseline, physics included, no drawing).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Tween.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/Send.h"
#include "game/core/StartUp.h"
#include "game/economy/ElevatorMgr.h"
#include "game/gameplay/PlayerMgr.h"

#include "AllocationCounter.h"
#include "CallTimes.h"

namespace {

namespace fs = std::filesystem;

class PlayerDriver : public engine::Component {
 public:
  void Update() override { PlayerMgr::Instance().OnUpdate(); }
  void FixedUpdate() override { PlayerMgr::Instance().OnFixedUpdate(); }
};

void Pointer(SendType type, glm::vec2 at) {
  engine::PointerEventData data;
  data.position = at;
  Send::SendMsg(type, {static_cast<const engine::PointerEventData*>(&data)});
}

// The game's own templates (the fixture world when they are not there), one level built, the player in it.
bool StartGame() {
  static bool once = false;
  if (once) return PlayerMgr::Instance().trPlayer != nullptr;
  once = true;
  const fs::path assets(BRIGADE_ASSETS_DIR);
  const bool real = fs::exists(assets / "Prefab" / "Player.json") && fs::exists(assets / "Prefab" / "Env.json");
  engine::Resources::SetRoot(real ? assets : assets.parent_path() / "tests" / "fixtures" / "player");
  RegisterGameComponents();
  engine::Screen::SetSize(1080, 1920);
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  e.SetPhysics(&engine::PhysicsWorld::Get());
  engine::SceneObject* host = engine::SceneObject::Create("Launch");
  host->AddComponent<CoDelegator>();
  host->AddComponent<PlayerDriver>();
  StartUp::Run(StartUp::Pool | StartUp::Gold | StartUp::Stations);
  ElevatorMgr::Instance().GetCurData()->SetDataLevel(1);
  StartUp::Run(StartUp::Level | StartUp::Player);
  PlayerMgr::Instance().StartBattle();
  for (int i = 0; i < 10; ++i) e.RunFrame(1.0f / 60.0f);
  return PlayerMgr::Instance().trPlayer != nullptr;
}

// Puts the firefighter in `state` with a finger held at `drag` pixels from where it went down.
void Place(PlayerState state, glm::vec2 drag) {
  PlayerMgr& p = PlayerMgr::Instance();
  Pointer(SendType::PointerUp, {540, 900});
  engine::Tween::KillAll(&p.trPlayer->gameObject());
  p.isElevatorMove = false;
  p.ChangeState(state, 0.0f);
  const glm::vec3 at = state == PlayerState::Square ? glm::vec3(0, 0, -8)
                       : state == PlayerState::Building ? glm::vec3(3, 0.4f, -16.5f)
                                                        : glm::vec3(0, 0.4f, -15);
  p.trPlayer->SetPosition(at);
  for (int i = 0; i < 20; ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);
  Pointer(SendType::PointerDown, {540, 900});
  Pointer(SendType::Drag, glm::vec2(540, 900) + drag);
  for (int i = 0; i < 5; ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);
}

void BM_PlayerFrameAndStep(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("the player could not be built");
    return;
  }
  struct Setup {
    PlayerState place;
    glm::vec2 drag;
  };
  // Ground: walking toward the camera. Corridor: walking along it. Platform: a finger held short of a swipe.
  const Setup setups[] = {{PlayerState::Square, {30, -60}}, {PlayerState::Building, {-80, 0}},
                          {PlayerState::Elevator, {20, 40}}};
  const Setup& s = setups[state.range(0)];
  Place(s.place, s.drag);
  PlayerMgr& p = PlayerMgr::Instance();
  bench::CallTimes times;
  const uint64_t before = bench::AllocationCount();
  int64_t calls = 0;
  for (auto _ : state) {
    times.Time([&] {
      p.OnUpdate();
      p.OnFixedUpdate();
    });
    ++calls;
    if ((calls & 1023) == 0 && s.place == PlayerState::Building) {
      state.PauseTiming();
      p.trPlayer->SetPosition({3, 0.4f, -16.5f});  // back to the start of the corridor
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_call"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(calls);
  state.counters["state_kept"] = p.state == s.place ? 1 : 0;
  times.Report(state);
  Pointer(SendType::PointerUp, {540, 900});
}

void BM_EngineFrameWalkingOnTheGround(benchmark::State& state) {
  if (!StartGame()) {
    state.SkipWithError("the player could not be built");
    return;
  }
  Place(PlayerState::Square, {30, -60});
  PlayerMgr& p = PlayerMgr::Instance();
  bench::CallTimes times;
  const uint64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    times.Time([] { engine::Engine::Get().RunFrame(1.0f / 60.0f); });
    if ((++frames & 255) == 0) {
      state.PauseTiming();
      p.trPlayer->SetPosition({0, 0, -8});  // stay on the ground area
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  times.Report(state);
  Pointer(SendType::PointerUp, {540, 900});
}

}  // namespace

BENCHMARK(BM_PlayerFrameAndStep)->Arg(0)->Arg(1)->Arg(2)->ArgName("square_building_elevator")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameWalkingOnTheGround)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
