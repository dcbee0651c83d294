// The play screen's frame: the main window with every panel open, the reward up, the stick held and
// 20 coins in flight, against the same frame with the window bare; time and heap blocks per frame
// (goal: under 100 us, no allocations). Headless frame loop plus the UI mesh the renderer would draw.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Tween.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIMesh.h"
#include "game/economy/CurrencyMgr.h"
#include "game/ui/MainWindow.h"

#include "AllocationCounter.h"
#include "CallTimes.h"
#include "StartPlayScreen.h"

namespace {

// Frames this short keep the coins in the air for the whole measurement while every tween still advances.
constexpr float kFrameSeconds = 1.0e-5f;

// The start scene after start-up, made once: the window manager keeps its windows for the process.
MainWindow* PlayScreen(engine::HeadlessPlatform& platform) {
  static MainWindow* window = bench::StartPlayScreen(platform);
  return window;
}

void BM_MainWindowFrame(benchmark::State& state) {
  const bool busy = state.range(0) != 0;
  static engine::HeadlessPlatform platform({1080, 1920}, kFrameSeconds);
  MainWindow* window = PlayScreen(platform);
  if (window == nullptr) {
    state.SkipWithError("the main window is not open after start-up");
    return;
  }
  engine::Engine& e = engine::Engine::Get();
  engine::PointerEventData touch;
  if (busy) {
    CurrencyMgr::Instance().SetGold(250);
    window->ShowLevelUpButton(AreaType::FireEngine);
    window->ShowLevelUpButton(AreaType::Elevator);
    window->ShowReward(RewardItemType::Diamond);
    window->ShowRed(true);
    // The panels' open animations are over and the coins of an earlier repetition have landed, so
    // every repetition measures the same 20 coins in the same part of their flight.
    for (int i = 0; i < 150; ++i) e.RunFrame(1.0f / 60.0f);
    touch.pressPosition = touch.position = {400, 700};
    window->OnPointerDown(touch);
    touch.position = {450, 760};
    window->OnDrag(touch);
    window->CreateCoinEffect({540, 900, 0}, 10);
    for (int i = 0; i < 10; ++i) window->CreateCoinEffect({200.0f + 60.0f * float(i), 1200, 0}, 1);
  }
  engine::UIMesh mesh;
  size_t vertices = 0;
  auto frame = [&] {
    e.RunFrame();
    vertices = 0;
    for (engine::Canvas* canvas : engine::Canvas::All()) {
      if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
      mesh.Clear();
      canvas->BuildMesh(mesh);
      vertices += mesh.vertices.size();
    }
    benchmark::DoNotOptimize(mesh.vertices.data());
  };
  for (int i = 0; i < 20; ++i) frame();  // mesh buffers at their size, texts laid out
  bench::CallTimes times;
  size_t frames = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    times.Time(frame);
    ++frames;
  }
  const size_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
  state.counters["ui_vertices"] = double(vertices);
  state.counters["tweens"] = engine::Tween::ActiveCount();
  times.Report(state);
}

}  // namespace

// 0: the bare window (baseline); 1: every panel open and 20 coins in flight.
BENCHMARK(BM_MainWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);

BENCHMARK_MAIN();
