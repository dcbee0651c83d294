// Frames per second of the showcase scene on this machine's GL (offscreen, no frame cap), and the
// draw calls one frame takes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIComponents.h"
#include "game/GameComponents.h"

namespace {

void ShowcaseFrame(benchmark::State& state) {
  const glm::ivec2 size{int(state.range(0)), int(state.range(1))};
  engine::Log::SetEchoToStderr(false);
  engine::Engine& engine = engine::Engine::Get();
  engine.Reset();
  auto platform = engine::SdlPlatform::CreateOffscreen(size);
  if (!platform) {
    state.SkipWithError("no GL context can be created on this machine");
    return;
  }
  engine.SetPlatform(platform.get());
  auto renderer = engine::Renderer::Create();
  if (!renderer) {
    state.SkipWithError("the renderer could not start");
    return;
  }
  engine.SetRenderer(renderer.get());
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  engine::RegisterParticleComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  auto scene = engine::Resources::LoadTemplate("Scenes/Showcase");
  if (!scene) {
    state.SkipWithError("Scenes/Showcase did not load");
    return;
  }
  scene->InstantiateAsScene();
  // Let the particle effects fill up before measuring.
  for (int i = 0; i < 60; ++i) engine.RunFrame();

  for (auto _ : state) {
    engine.RunFrame();
    renderer->Finish();
  }

  const engine::RenderStats& stats = renderer->stats();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["meshes"] = stats.meshObjects;
  state.counters["triangles"] = stats.triangles;
  state.counters["particles"] = stats.particles;

  engine.Reset();
  engine.SetRenderer(nullptr);
  renderer.reset();
  engine.SetPlatform(nullptr);
}

}  // namespace

BENCHMARK(ShowcaseFrame)->Args({1080, 1920})->Args({720, 1280})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
