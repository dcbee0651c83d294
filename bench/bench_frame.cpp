// Engine overhead of one headless frame with many updating components and running tweens, and its heap allocations.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/core/Tween.h"
#include "engine/core/Template.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"

#include "AllocationCounter.h"

namespace {

// The cheapest real per-frame behaviour: a counter bumped in Update.
class Ticker : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

struct Scene {
  engine::HeadlessPlatform platform{{1080, 1920}, 1.0f / 60.0f};

  Scene(int updaters, int tweens) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPlatform(&platform);
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    for (int i = 0; i < updaters; ++i) engine::SceneObject::Create("Ticker", &root->transform())->AddComponent<Ticker>();
    for (int i = 0; i < tweens; ++i) {
      engine::SceneObject* o = engine::SceneObject::Create("Mover", &root->transform());
      // Long enough never to finish while measured: the steady state of tweens in flight.
      engine::DOLocalMove(o->transform(), {static_cast<float>(i), 1.0f, -14.5f}, 1.0e6f);
    }
    for (int i = 0; i < 10; ++i) e.RunFrame();  // every Start done, every tween begun
  }
  ~Scene() {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetPlatform(nullptr);
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  const size_t beforeSetup = bench::AllocationCount();
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Shows the counter is live: building the scene does allocate.
  state.counters["setup_allocs"] = static_cast<double>(bench::AllocationCount() - beforeSetup);
  engine::Engine& e = engine::Engine::Get();
  size_t frames = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    e.RunFrame();
    ++frames;
  }
  const size_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["tweens"] = engine::Tween::ActiveCount();
}

// The game's own start scene after start-up: what a frame costs with nothing happening in play.
void BM_StartSceneFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::HeadlessPlatform platform({1080, 1920}, 1.0f / 60.0f);
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  e.SetPlatform(&platform);
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  auto scene = engine::Resources::LoadTemplate("Scenes/Start");
  if (!scene) {
    state.SkipWithError("Scenes/Start is missing");
    return;
  }
  scene->InstantiateAsScene();
  for (int i = 0; i < 120; ++i) e.RunFrame();  // two seconds: start-up and its delayed steps are over
  size_t frames = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    e.RunFrame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames) : 0.0;
  // The managers of the start scene live on for the process; only the scene objects go.
  e.Reset();
  e.SetPlatform(nullptr);
}

}  // namespace

// Arguments: updating components, running tweens.
BENCHMARK(BM_HeadlessFrame)->Args({0, 0})->Args({1000, 0})->Args({0, 1000})->Args({1000, 1000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartSceneFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
