// Building a level (each layout, on a real save file) and what a steady frame with a level loaded
// allocates. Layouts come from the game's assets when they are there, else from the test fixtures.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "CallTimes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/StartUp.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/LocalSave.h"
#include "game/gameplay/LevelMgr.h"

namespace {

namespace fs = std::filesystem;

fs::path ResourceRoot() {
  const fs::path assets(BRIGADE_ASSETS_DIR);
  if (fs::exists(assets / "Prefab" / "Env.json") && fs::exists(assets / "Prefab" / "Level" / "Level_1.json")) return assets;
  return assets.parent_path() / "tests" / "fixtures" / "level";
}

class LevelDriver : public engine::Component {
 public:
  void Update() override { LevelMgr::Instance().OnUpdate(); }
};

struct Game {
  engine::HeadlessPlatform platform{{1080, 1920}, 1.0f / 60.0f};
  fs::path folder = fs::temp_directory_path() / ("brigade-bench-level-" + std::to_string(::getpid()));

  explicit Game(int wateringCarLevel) {
    engine::Log::SetEchoToStderr(false);
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::Prefs::Use(engine::PrefsStore::Open(folder));
    engine::Resources::SetRoot(ResourceRoot());
    RegisterGameComponents();
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPlatform(&platform);
    e.SetPhysics(&engine::PhysicsWorld::Get());
    LocalSave::SetInt("WateringCarData0", wateringCarLevel);
    engine::SceneObject* host = engine::SceneObject::Create("Launch");
    host->AddComponent<CoDelegator>();
    host->AddComponent<LevelDriver>();
    StartUp::Run(StartUp::kWorld);
  }
  ~Game() {
    LevelMgr::Instance().ClearMsg();
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetPlatform(nullptr);
    engine::Prefs::Reset();
    fs::remove_all(folder);
  }
};

// LoadLevel of layout N: the old level destroyed, the template instantiated, every id given and read
// back from the save. Baseline in the same run: instantiating and destroying the bare template.
void BM_LoadLevel(benchmark::State& state) {
  Game game(0);
  const int layout = static_cast<int>(state.range(0));
  LevelMgr& level = LevelMgr::Instance();
  level.SetLevel(layout);
  auto prefab = LocalAssetMgr::Instance().Load_Prefab("Level/Level_" + std::to_string(layout));
  if (!prefab) {
    state.SkipWithError("no level template");
    return;
  }
  engine::Engine& e = engine::Engine::Get();
  bench::CallTimes baseline;
  for (int i = 0; i < 50; ++i) {
    baseline.Time([&] {
      engine::SceneObject* o = prefab->Instantiate();
      engine::SceneObject::Destroy(o);
      e.RunFrame();
    });
  }
  bench::CallTimes times;
  for (auto _ : state) {
    // The destroy of the previous level happens at the end of the frame, so the frame is part of it.
    times.Time([&] {
      level.LoadLevel();
      e.RunFrame();
    });
  }
  baseline.Report(state);
  const double baseMedian = state.counters["median_us"];
  times.Report(state);
  state.counters["baseline_median_us"] = baseMedian;
  state.counters["ratio_to_baseline"] = state.counters["median_us"] / (baseMedian > 0 ? baseMedian : 1.0);
  state.counters["people"] = static_cast<double>(level.humanList.size());
  state.counters["fires"] = static_cast<double>(level.fireList.size());
  state.SetLabel(ResourceRoot().filename().string());
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

// A steady frame with a level loaded and the watering car's income running (no payment falls in the
// measured frames: the period is 30 s). Baseline: the same frames before any level exists.
void BM_SteadyFrameWithLevel(benchmark::State& state) {
  engine::Engine& e = engine::Engine::Get();
  uint64_t baseFrames = 0, baseAllocs = 0;
  {
    engine::Log::SetEchoToStderr(false);
    engine::HeadlessPlatform platform{{1080, 1920}, 1.0f / 60.0f};
    e.Reset();
    e.SetPlatform(&platform);
    for (int i = 0; i < 10; ++i) e.RunFrame();
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 300; ++i, ++baseFrames) e.RunFrame();
    baseAllocs = bench::AllocationCount() - before;
    e.SetPlatform(nullptr);
  }
  Game game(1);
  for (int i = 0; i < 60; ++i) e.RunFrame();  // the car has grown, every Start has run
  uint64_t frames = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    e.RunFrame();
    if (++frames % 1200 == 0) LevelMgr::Instance().curTime = 0.0f;  // keep payments out of the measure
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(bench::AllocationCount() - before) / frames : 0.0;
  state.counters["baseline_allocs_per_frame"] = baseFrames ? static_cast<double>(baseAllocs) / baseFrames : 0.0;
  state.SetLabel(ResourceRoot().filename().string());
}
BENCHMARK(BM_SteadyFrameWithLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
