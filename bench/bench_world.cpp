// Frames per second of a full level as the player first sees it (environment, layout, firefighter,
// drawn offscreen on this machine's GL with no frame cap), with the blob shadows under figures and
// vehicles and without them, so their cost reads as a ratio to the same scene measured in the same
// run. Also the draw calls, meshes and triangles one frame takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"

namespace {

// range(0): layout 1 to 3; range(1): 1 with blob shadows, 0 without; range(2), range(3): screen size.
void WorldFrame(benchmark::State& state) {
  const int layout = int(state.range(0));
  const bool shadows = state.range(1) != 0;
  const glm::ivec2 size{int(state.range(2)), int(state.range(3))};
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
    engine.SetPlatform(nullptr);
    return;
  }
  engine.SetRenderer(renderer.get());
  engine.SetPhysics(&engine::PhysicsWorld::Get());
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  auto scene = engine::Resources::LoadTemplate("Scenes/WorldPreview_" + std::to_string(layout));
  if (!scene) {
    state.SkipWithError("the viewing scene did not load");
  } else {
    scene->InstantiateAsScene();
    if (!shadows) {
      auto blob = engine::Material::Load("Materials/World/Shadow");
      std::vector<engine::MeshRenderer*> all = engine::MeshRenderer::All();
      for (engine::MeshRenderer* r : all) {
        if (r->sharedMaterial() == blob) r->SetEnabled(false);
      }
    }
    // Let the effects fill up and the animators settle before measuring.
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
  }
  engine.Reset();
  engine.SetRenderer(nullptr);
  renderer.reset();
  engine.SetPlatform(nullptr);
}

}  // namespace

BENCHMARK(WorldFrame)
    ->ArgNames({"layout", "shadows", "w", "h"})
    ->Args({1, 1, 1080, 1920})
    ->Args({1, 0, 1080, 1920})
    ->Args({3, 1, 1080, 1920})
    ->Args({3, 0, 1080, 1920})
    ->Args({3, 1, 720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_MAIN();
