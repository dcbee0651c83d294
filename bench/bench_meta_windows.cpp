// The windows around play: a frame of the play screen with the shop open (nine cards) against the bare
// play screen, the badge look the main window's buttons take four times a second, and reopening the shop
// (its cards refreshed). Time per call and heap blocks per call; headless frame loop plus the UI mesh
// the renderer would draw, 1080x1920. Goals: the shop frame within 2x of the bare one, a badge look
// and a reopen well under a millisecond.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIMesh.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MetaButtons.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/WindowMgr.h"

#include "AllocationCounter.h"
#include "CallTimes.h"
#include "StartPlayScreen.h"

namespace {

engine::HeadlessPlatform& Platform() {
  static engine::HeadlessPlatform platform({1080, 1920}, 1.0f / 60.0f);
  return platform;
}

// The start scene after start-up, made once: the window manager keeps its windows for the process.
MainWindow* PlayScreen() {
  static MainWindow* window = [] {
    engine::AudioDevice::UseSilent();
    return bench::StartPlayScreen(Platform());
  }();
  return window;
}

void Settle() {
  for (int i = 0; i < 40; ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);
}

template <class F>
void Measure(benchmark::State& state, F&& call) {
  for (int i = 0; i < 20; ++i) call();
  bench::CallTimes times;
  size_t calls = 0;
  const size_t before = bench::AllocationCount();
  for (auto _ : state) {
    times.Time(call);
    ++calls;
  }
  state.counters["allocs_per_call"] = calls ? double(bench::AllocationCount() - before) / double(calls) : 0.0;
  times.Report(state);
}

void BM_PlayFrame(benchmark::State& state) {
  if (PlayScreen() == nullptr) {
    state.SkipWithError("the main window is not open after start-up");
    return;
  }
  const bool shop = state.range(0) != 0;
  if (shop) {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
  } else {
    WindowMgr::Instance().CloseWindow<ShopWindow>();
  }
  Settle();
  engine::UIMesh mesh;
  Measure(state, [&] {
    engine::Engine::Get().RunFrame();
    for (engine::Canvas* canvas : engine::Canvas::All()) {
      if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled()) continue;
      mesh.Clear();
      canvas->BuildMesh(mesh);
    }
    benchmark::DoNotOptimize(mesh.vertices.data());
  });
}

void BM_BadgeLook(benchmark::State& state) {
  MainWindow* window = PlayScreen();
  MetaButtons* bar = window ? window->gameObject().GetComponentInChildren<MetaButtons>(true) : nullptr;
  if (bar == nullptr) {
    state.SkipWithError("the main window has no small buttons");
    return;
  }
  WindowMgr::Instance().CloseWindow<ShopWindow>();
  Settle();
  Measure(state, [&] { bar->RefreshBadges(); });
}

void BM_ShopReopen(benchmark::State& state) {
  if (PlayScreen() == nullptr) {
    state.SkipWithError("the main window is not open after start-up");
    return;
  }
  WindowMgr& windows = WindowMgr::Instance();
  Measure(state, [&] {
    windows.CloseWindow<ShopWindow>();
    windows.OpenWindow<ShopWindow>();
  });
  windows.CloseWindow<ShopWindow>();
}

}  // namespace

// 0: the bare play screen (baseline); 1: the shop open over it.
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_BadgeLook)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_ShopReopen)->Unit(benchmark::kMicrosecond)->Iterations(5000);

BENCHMARK_MAIN();
