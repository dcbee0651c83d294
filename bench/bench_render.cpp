// Frames per second of the game at each level and of the showcase scene on this machine's GL
// (offscreen, no frame cap) beside, in turns in the same context, a bare GL program drawing the same
// triangles and the frames that bound any game's (a clear, one flat full-screen quad, the ideal frame);
// the pixels each pass rasterises and writes, the draw calls one frame takes, and the heap blocks a
// steady frame takes (goal: none). Run with LP_NUM_THREADS=2 for the phone-like reference;
// scripts/bench-render-table.sh runs the play screen on two threads and on all and prints the table.
// SpriteBatch: the main thread's cost of regrouping a busy frame's quads into runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/PassCounter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UIComponents.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsService.h"
#include "game/gameplay/LevelMgr.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"

#include "AllocationCounter.h"
#include "BareProgram.h"
#include "FillLimits.h"
#include "InTurns.h"

namespace {

// An offscreen GL context with a renderer on it, plugged into the engine; torn down renderer first.
struct GlBench {
  std::unique_ptr<engine::SdlPlatform> platform;
  std::unique_ptr<engine::Renderer> renderer;

  // False, with the benchmark marked skipped, when this machine cannot draw.
  bool Start(benchmark::State& state, glm::ivec2 size) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Get().Reset();
    platform = engine::SdlPlatform::CreateOffscreen(size);
    if (!platform) {
      state.SkipWithError("no GL context can be created on this machine");
      return false;
    }
    engine::Engine::Get().SetPlatform(platform.get());
    renderer = engine::Renderer::Create();
    if (!renderer) {
      state.SkipWithError("the renderer could not start");
      return false;
    }
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    return true;
  }
  ~GlBench() {
    engine::Engine& engine = engine::Engine::Get();
    engine.Reset();
    engine.SetRenderer(nullptr);
    renderer.reset();
    engine.SetPlatform(nullptr);
  }
};

// Seconds the game's side runs for at least (each other side runs as many frames), every batch finished
// before its clock is read: at the slowest seen here, 1440x2560 on two threads at about 35 frames a
// second on a loaded machine, some 70 frames in four batches and more.
constexpr double kMinSeconds = 2.0;

// Pixels each pass rasterised and wrote in one frame of the scene as it stands, counted on finished work
// in two frames of their own (drawn, not presented) that no timed side sees.
struct PassPixels {
  engine::PassSamples rasterised, written;
  uint64_t scenePixels = 0, screenPixels = 0;
};

PassPixels CountPassPixels(engine::Renderer& renderer) {
  PassPixels out;
  engine::PassCounter counter;
  renderer.SetPassCounter(&counter);
  counter.Start(engine::PassCounter::Mode::Rasterised);
  renderer.Render();
  out.rasterised = counter.Collect();
  counter.Start(engine::PassCounter::Mode::Written);
  renderer.Render();
  out.written = counter.Collect();
  renderer.SetPassCounter(nullptr);
  const engine::RenderStats& stats = renderer.stats();
  out.scenePixels = uint64_t(stats.sceneWidth) * uint64_t(stats.sceneHeight);
  const glm::ivec2 screen{engine::Screen::width(), engine::Screen::height()};
  out.screenPixels = uint64_t(screen.x) * uint64_t(screen.y);
  return out;
}

void ReportPassPixels(benchmark::State& state, const PassPixels& p) {
  for (int i = 0; i < engine::kRenderPasses; ++i) {
    const auto pass = engine::RenderPass(i);
    const std::string name = std::string("px_") + engine::RenderPassName(pass);
    state.counters[name + "_rast"] = p.rasterised.PerPixel(pass, p.scenePixels, p.screenPixels);
    state.counters[name + "_written"] = p.written.PerPixel(pass, p.scenePixels, p.screenPixels);
  }
  state.counters["px_rast"] = p.rasterised.TotalPerPixel(p.scenePixels, p.screenPixels);
  state.counters["px_written"] = p.written.TotalPerPixel(p.scenePixels, p.screenPixels);
}

// Times the scene that is live in `gl` in turns with, in the same context at the same size: the bare
// program drawing its mesh triangles, a clear and present, one flat full-screen quad (the fill-rate
// limit) and the ideal frame (a flat depth-tested quad over the screen and a textured blended one over
// the interface's share, from the frame's own interface pixels). Fills in the counters every render
// case reports: `ratio` is the scene's frame rate over the bare one's, `of_quad`, `of_ideal` and
// `of_clear` over each limit's, all from this run; `px_*` the pixels per pass per pixel.
void MeasureBesideBare(benchmark::State& state, GlBench& gl) {
  engine::Engine& engine = engine::Engine::Get();
  auto& renderer = gl.renderer;
  const glm::ivec2 size = gl.platform->ScreenSize();
  bench::BareProgram bare;
  if (!bare.Capture(renderer->stats().sceneHeight)) {
    state.SkipWithError("the bare program could not be built");
    return;
  }
  bench::FillLimits limits;
  if (!limits.Build()) {
    state.SkipWithError("the fill-rate yardsticks could not be built");
    return;
  }
  const PassPixels pixels = CountPassPixels(*renderer);
  const double interfaceShare =
      pixels.rasterised.PerPixel(engine::RenderPass::Interface, pixels.scenePixels, pixels.screenPixels);
  // Every side presents its frames as the game does (each started on when presented, the one before it
  // waited for: the driver draws one while the next is prepared), in turns.
  auto presented = [&](auto draw) {
    return [&gl, draw] {
      draw();
      gl.platform->Present();
    };
  };
  const std::vector<bench::Side> sides = {
      {presented([&] { bare.Draw(size); })},
      {presented([&] { limits.DrawClear(size); })},
      {presented([&] { limits.DrawFlatQuad(size); })},
      {presented([&] { limits.DrawIdeal(size, interfaceShare); })},
  };
  for (const bench::Side& side : sides) {
    for (int i = 0; i < 3; ++i) side.frame();
  }
  // Back to the scene: one unmeasured frame so the renderer's state is its own again.
  engine.RunFrame();

  bench::RatesInTurns rates;
  std::vector<bench::SideRate> others(sides.size());
  const uint64_t before = bench::AllocationCount();
  const int glAllocationsBefore = renderer->bufferAllocations();
  bench::MeasureSidesInTurns(state, [&] { engine.RunFrame(); }, sides, [&] { renderer->Finish(); }, rates, others);
  // Read before the counters below are filled in: adding them takes heap blocks of its own.
  const uint64_t allocations = bench::AllocationCount() - before;
  const double gameFrames = double(std::max(rates.frames + rates.settleFrames, 1L));
  const bench::SideRate &bareRate = others[0], &clearRate = others[1], &quadRate = others[2], &idealRate = others[3];
  rates.bareFps = bareRate.fps;
  rates.bareCpuMs = bareRate.cpuMs;
  rates.bareRasterBusy = bareRate.rasterBusy;

  const engine::RenderStats& stats = renderer->stats();
  state.counters["fps"] = rates.fps;
  state.counters["bare_fps"] = bareRate.fps;
  state.counters["clear_fps"] = clearRate.fps;
  state.counters["quad_fps"] = quadRate.fps;
  state.counters["ideal_fps"] = idealRate.fps;
  state.counters["ratio"] = rates.fps / bareRate.fps;
  state.counters["of_clear"] = rates.fps / clearRate.fps;
  state.counters["of_quad"] = rates.fps / quadRate.fps;
  state.counters["of_ideal"] = rates.fps / idealRate.fps;
  state.counters["interface_share"] = interfaceShare;
  ReportPassPixels(state, pixels);
  // The work a frame takes on all threads, in milliseconds: steadier than the frame rate on a shared
  // machine, where the driver's threads now and then wait for a core.
  state.counters["cpu_ms"] = rates.cpuMs;
  state.counters["bare_cpu_ms"] = bareRate.cpuMs;
  bench::ReportThreads(state, rates);
  // The frames that put the renderer's state back after the other sides' turns are game frames too.
  state.counters["allocs_per_frame"] = double(allocations) / gameFrames;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["ui_draw_calls"] = stats.interfaceDrawCalls;
  state.counters["meshes"] = stats.meshObjects;
  state.counters["culled"] = stats.culledMeshes;
  state.counters["triangles"] = stats.triangles;
  state.counters["bare_triangles"] = bare.triangles();
  state.counters["particles"] = stats.particles;
  state.counters["quad_vertices"] = stats.uiVertices;
  state.counters["scale_pct"] = std::round(renderer->renderScale() * 100.0f);
  state.counters["samples"] = renderer->sceneSamples();
  state.counters["gl_allocs_per_frame"] = double(renderer->bufferAllocations() - glAllocationsBefore) / gameFrames;
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0.0;
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) > 0) state.counters["load_avg"] = load[0];
}

// The showcase scene a player sees, next to the bare program drawing its triangles in the same
// context at the same size: `ratio` is the showcase's frame rate over the bare one's, from this run.
// Every frame counted is drawn by the end of the measured time.
// Arguments: width, height, render scale in percent (0: the renderer's default), samples per pixel
// of the scene (-1: the renderer's default).
void ShowcaseFrame(benchmark::State& state) {
  const glm::ivec2 size{int(state.range(0)), int(state.range(1))};
  GlBench gl;
  if (!gl.Start(state, size)) return;
  engine::Engine& engine = engine::Engine::Get();
  auto& renderer = gl.renderer;
  if (state.range(2) > 0) renderer->SetRenderScale(float(state.range(2)) / 100.0f);
  if (state.range(3) >= 0) renderer->SetSceneSamples(int(state.range(3)));
  engine.SetRenderer(renderer.get());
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
  // Let the particle effects fill up before measuring; the warm-up is finished, not left queued.
  for (int i = 0; i < 60; ++i) {
    engine.RunFrame();
    renderer->Finish();
  }

  MeasureBesideBare(state, gl);
}

// The game as a player starts it (the start scene, its managers, the environment, level N and the
// firefighter, the main window's interface) on a fresh save in a folder of its own, beside the bare
// program drawing the level's triangles. Arguments: width, height, level, render scale in percent
// (0: the renderer's default).
void GameFrame(benchmark::State& state) {
  const glm::ivec2 size{int(state.range(0)), int(state.range(1))};
  const auto folder =
      std::filesystem::temp_directory_path() / ("brigade-bench-render-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      LevelMgr::Instance().ClearMsg();
      engine::Engine::Get().Reset();
      engine::Prefs::Reset();
      std::filesystem::remove_all(folder);
    }
  };
  GlBench gl;
  if (!gl.Start(state, size)) return;
  Cleanup cleanup{folder};  // before the renderer and the context go
  engine::Prefs::Use(engine::PrefsStore::Open(folder));
  AnalyticsService::SetDataFolder(folder);
  engine::Engine& engine = engine::Engine::Get();
  auto& renderer = gl.renderer;
  if (state.range(3) > 0) renderer->SetRenderScale(float(state.range(3)) / 100.0f);
  engine.SetRenderer(renderer.get());
  RegisterGameComponents();
  LevelMgr::Instance().OverrideStartLevel(int32_t(state.range(2)));
  if (!engine::SceneLoader::Load("Scenes/Start")) {
    state.SkipWithError("Scenes/Start did not load");
    return;
  }
  // Start-up done, the camera settled on the ground area and the effects full before measuring.
  for (int i = 0; i < 120; ++i) {
    engine.RunFrame();
    renderer->Finish();
  }
  // The figure is the game's with its interface: a run without the main window measures less.
  if (!WindowMgr::Instance().IsOpen("MainWindow") || MainWindow::Instance() == nullptr) {
    state.SkipWithError("the main window is not open");
    return;
  }
  MeasureBesideBare(state, gl);
}

// Only the renderer's frame, over a camera and a row of steady particle effects with materials: what
// drawing particles costs on its own, and whether it touches the heap once the effects are full.
void ParticleDraw(benchmark::State& state) {
  const int effects = int(state.range(0));
  GlBench gl;
  if (!gl.Start(state, {360, 640})) return;
  auto& renderer = gl.renderer;
  engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({0, 0, -12});
  eye->AddComponent<engine::Camera>();
  for (int i = 0; i < effects; ++i) {
    engine::SceneObject* o = engine::SceneObject::Create("Effect");
    o->transform().SetPosition({float(i % 8) - 3.5f, float(i / 8) - 2.0f, 0});
    auto* e = o->AddComponent<engine::ParticleEffect>();
    e->maxParticles = 32;
    e->SetStartLifetime(0.5f);
    e->rateOverTime = 64.0f;
    e->material = i % 2 ? "Materials/Showcase/Smoke" : "Materials/Showcase/Spark";
    e->Play();
    for (int f = 0; f < 60; ++f) e->Simulate(1.0f / 60.0f);  // full and steady
  }
  // First frames: materials and textures loaded, buffers made, the driver's shader variants built.
  for (int i = 0; i < 5; ++i) {
    renderer->Render();
    renderer->Finish();
  }

  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    renderer->Render();
    renderer->Finish();
  }
  const uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["particles"] = renderer->stats().particles;
}

// The regrouping of one busy frame's quads into runs, on the main thread: 40 interface quads in four
// alternating textures over the screen, and, in the world, 600 particles of three effects scattered over
// the view. Arguments: none. Counters: quads and runs before and after, heap blocks per frame (goal: none).
void SpriteBatch(benchmark::State& state) {
  const engine::ImageData textures[4]{};
  const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.3f, 100.0f) *
                                   glm::lookAt(glm::vec3(0, 8, 14), glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));
  std::vector<engine::UIVertex> worldVertices, screenVertices, vertices;
  std::vector<engine::SpriteRun> worldRuns, screenRuns, runs;
  uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1u << 24);
  };
  auto quad = [](std::vector<engine::UIVertex>& out, std::vector<engine::SpriteRun>& into, const engine::ImageData* t,
                 glm::vec3 a, glm::vec3 right, glm::vec3 up, bool screen) {
    const auto first = uint32_t(out.size());
    const glm::vec3 c[4] = {a, a + right, a + right + up, a + up};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({c[i], {0, 0}, engine::Color::White()});
    if (!into.empty() && into.back().texture == t) {
      into.back().count += 6;
    } else {
      into.push_back({t, first, 6, screen});
    }
  };
  for (int effect = 0; effect < 3; ++effect) {
    for (int i = 0; i < 200; ++i) {
      const glm::vec3 at(next() * 16.0f - 8.0f, next() * 10.0f, next() * 8.0f - 6.0f);
      quad(worldVertices, worldRuns, &textures[effect], at, {0.3f, 0, 0}, {0, 0.3f, 0}, false);
    }
  }
  for (int i = 0; i < 40; ++i) {
    const glm::vec3 at(next() * 900.0f, next() * 1700.0f, 0.0f);
    quad(screenVertices, screenRuns, &textures[i % 4], at, {40 + next() * 200, 0, 0}, {0, 40 + next() * 120, 0}, true);
  }
  engine::SpriteBatcher batcher;
  vertices.reserve(worldVertices.size() + screenVertices.size());
  runs.reserve(worldRuns.size() + screenRuns.size());
  auto frame = [&] {
    vertices = worldVertices;
    runs = worldRuns;
    batcher.BatchInWorld(vertices, runs, 0, viewProjection, {1080, 1920});
    const size_t firstScreenRun = runs.size();
    const auto base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), screenVertices.begin(), screenVertices.end());
    for (engine::SpriteRun r : screenRuns) {
      r.first += base;
      runs.push_back(r);
    }
    batcher.Batch(vertices, runs, firstScreenRun);
  };
  frame();  // the batcher's lists take their room once
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(runs.data());
  }
  state.counters["allocs_per_frame"] =
      double(bench::AllocationCount() - before) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["quads"] = double(vertices.size() / 6);
  state.counters["runs_before"] = double(worldRuns.size() + screenRuns.size());
  state.counters["runs_after"] = double(runs.size());
}

}  // namespace

BENCHMARK(ParticleDraw)->Arg(32)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SpriteBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(GameFrame)
    ->ArgNames({"w", "h", "level", "scale_pct"})
    ->ArgsProduct({{720}, {1280}, {1, 2, 3}, {0}})
    ->ArgsProduct({{1080}, {1920}, {1, 2, 3}, {0}})
    ->ArgsProduct({{1440}, {2560}, {1, 2, 3}, {0}})
    // Every pixel at the size that draws its scene at half by default, and half where it does not.
    ->Args({1440, 2560, 3, 100})
    ->Args({1080, 1920, 3, 50})
    ->MinTime(kMinSeconds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(ShowcaseFrame)
    ->ArgNames({"w", "h", "scale_pct", "samples"})
    ->Args({1080, 1920, 0, -1})
    ->Args({1080, 1920, 75, 0})
    ->Args({1080, 1920, 50, 0})
    ->Args({1080, 1920, 100, 2})
    ->Args({1080, 1920, 100, 4})
    ->Args({1080, 1920, 50, 4})
    ->Args({720, 1280, 0, -1})
    ->MinTime(kMinSeconds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
