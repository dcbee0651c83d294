// The whole game's speed. Cold start: the real executable from process start to its first frame of play,
// headless and offscreen with GL. Busy frames: the game's CPU per frame while the bot sprays a fire (with
// followers, coins and drops in flight where the layout allows), for each of the three layouts, with the
// heap blocks those frames take and the component hooks they run. Drawing: the play screen at 1080x1920
// on this machine's GL with its draw calls, frame rate and, in the same context and in turns with it, the
// rate of a bare GL program drawing the same triangles (bench/BareProgram.h, bench/InTurns.h), and the
// ratio of the two.
// Run each of BusyFrames and PlayScreenFps in its own process (--benchmark_filter): both start the game.
// Software GL figures are for LP_NUM_THREADS=2, which main() sets unless the environment says otherwise.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <numeric>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameComponents.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/TouchFeed.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"

#include "AllocationCounter.h"
#include "BareProgram.h"
#include "InTurns.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BuildDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path FreshFolder(const char* name) {
  const fs::path p = fs::temp_directory_path() / (std::string("brigade-bench-") + name + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Seconds from spawning the executable to its exit after one frame of play.
double SpawnOnce(const std::vector<std::string>& args, bool offscreenGl) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  if (offscreenGl) env.emplace_back("SDL_VIDEODRIVER=offscreen");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) return -1.0;
  int status = 0;
  waitpid(pid, &status, 0);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&quiet);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1.0;
}

// Every iteration starts the game on a fresh save (the first run writes its defaults): the full cold path.
void ColdStart(benchmark::State& state) {
  const bool gl = state.range(0) != 0;
  const std::string bin = (BuildDir() / "brigade").string();
  if (!fs::exists(bin)) {
    state.SkipWithError("brigade is not built next to this benchmark");
    return;
  }
  const fs::path saves = FreshFolder(gl ? "cold-gl" : "cold");
  int run = 0;
  for (auto _ : state) {
    const std::string save = (saves / std::to_string(run++)).string();
    std::vector<std::string> args = {bin, "--frames", "1", "--data-dir", save, "--size", "1080x1920"};
    if (!gl) args.insert(args.begin() + 1, "--headless");
    const double s = SpawnOnce(args, gl);
    if (s < 0.0) {
      state.SkipWithError("the game did not start and exit cleanly");
      break;
    }
    state.SetIterationTime(s);
  }
  fs::remove_all(saves);
}

bool g_gameStarted = false;
// Set while the steady frames run (a debugger can stop on the allocations they make).
volatile bool g_steady = false;

// The real start scene on a fresh save with the game's touches routed, and the bot ready to play.
struct Game {
  fs::path folder = FreshFolder("game");
  engine::HeadlessPlatform headless{{1080, 1920}};
  std::unique_ptr<engine::SdlPlatform> sdl;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<TouchFeed> feed;
  engine::UIEventSystem events;
  std::unique_ptr<AutoPlayer> bot;

  bool Start(benchmark::State& state, bool withGl) {
    if (g_gameStarted) {
      state.SkipWithError("the game starts once a process: run this benchmark alone (--benchmark_filter)");
      return false;
    }
    g_gameStarted = true;
    engine::Log::SetEchoToStderr(false);
    engine::Prefs::Use(engine::PrefsStore::Open(folder));
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    engine::Random::Seed(1);
    RegisterGameComponents();
    engine::Platform* platform = &headless;
    if (withGl) {
      sdl = engine::SdlPlatform::CreateOffscreen({1080, 1920});
      if (!sdl) {
        state.SkipWithError("no GL context can be created on this machine");
        return false;
      }
      renderer = engine::Renderer::Create();
      if (!renderer) {
        state.SkipWithError("the renderer could not start");
        return false;
      }
      platform = sdl.get();
    }
    feed = std::make_unique<TouchFeed>(*platform);
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(feed.get());
    e.SetPointerRouter(&events);
    e.SetRenderer(renderer.get());
    if (!engine::SceneLoader::Load("Scenes/Start")) {
      state.SkipWithError("Scenes/Start did not load");
      return false;
    }
    bot = std::make_unique<AutoPlayer>(*feed);
    return true;
  }
  ~Game() {
    engine::Engine& e = engine::Engine::Get();
    e.SetRenderer(nullptr);
    renderer.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The bot plays from level 1; in each layout, once it stands spraying a fire, the next 90 frames are
// timed (the game's frame only, not the bot's thinking) and their heap blocks counted.
void BusyFrames(benchmark::State& state) {
  Game game;
  if (!game.Start(state, false)) return;
  engine::Engine& e = engine::Engine::Get();
  constexpr int kFrames = 90;
  // A steady frame first: play has started and nothing happens (no touch, no tween, no message).
  for (int f = 0; f < 120; ++f) e.RunFrame();
  const uint64_t steadyBefore = bench::AllocationCount();
  g_steady = true;
  for (int f = 0; f < 120; ++f) e.RunFrame();
  g_steady = false;
  state.counters["allocs_per_steady_frame"] = double(bench::AllocationCount() - steadyBefore) / 120.0;
  std::vector<double> all;
  double medians[3] = {0, 0, 0};
  double allocs[3] = {0, 0, 0};
  double hooks[3] = {0, 0, 0};
  double followers[3] = {0, 0, 0};
  for (auto _ : state) {
    for (int layout = 1; layout <= 3; ++layout) {
      // Play on until this layout's first spray (a level is a few thousand frames).
      for (int f = 0; f < 60 * 600; ++f) {
        // Spraying with people in tow: the busiest moment the layout has.
        if (LevelMgr::LayoutOf(LevelMgr::Instance().Level()) == layout && PlayerMgr::Instance().fire.Get() &&
            !PlayerMgr::Instance().isElevatorMove && !PlayerMgr::Instance().humanList.empty())
          break;
        game.bot->BeforeFrame();
        e.RunFrame();
      }
      std::vector<double> times;
      uint64_t blocks = 0;
      uint64_t calls = 0;
      size_t most = 0;
      for (int f = 0; f < kFrames; ++f) {
        game.bot->BeforeFrame();
        most = std::max(most, PlayerMgr::Instance().humanList.size());
        const uint64_t before = bench::AllocationCount();
        const uint64_t hooksBefore = engine::World::hookCalls();
        const auto t0 = std::chrono::steady_clock::now();
        e.RunFrame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        blocks += bench::AllocationCount() - before;
        calls += engine::World::hookCalls() - hooksBefore;
      }
      medians[layout - 1] = Median(times);
      allocs[layout - 1] = double(blocks) / kFrames;
      hooks[layout - 1] = double(calls) / kFrames;
      followers[layout - 1] = double(most);
      all.insert(all.end(), times.begin(), times.end());
    }
    state.SetIterationTime(std::accumulate(all.begin(), all.end(), 0.0) / 1000.0);
  }
  for (int l = 0; l < 3; ++l) {
    const std::string n = std::to_string(l + 1);
    state.counters["median_ms_layout" + n] = medians[l];
    state.counters["allocs_per_frame_layout" + n] = allocs[l];
    state.counters["followers_layout" + n] = followers[l];
    // Component hooks the world ran per frame (lifecycle and frame passes, triggers left out).
    state.counters["hooks_per_frame_layout" + n] = hooks[l];
  }
  state.counters["median_ms"] = Median(all);
  std::sort(all.begin(), all.end());
  state.counters["p95_ms"] = all.empty() ? 0.0 : all[all.size() * 95 / 100];
}

// The play screen at 1080x1920, a few seconds into level 1 with the bot walking, against the bare program
// following the scene. `bare_triangles` and `triangles` count the same last frame.
void PlayScreenFps(benchmark::State& state) {
  Game game;
  if (!game.Start(state, true)) return;
  engine::Engine& e = engine::Engine::Get();
  // Start-up, then the bot walks toward the first room: the ground area, the station zones and the HUD.
  for (int i = 0; i < 120; ++i) {
    game.bot->BeforeFrame();
    e.RunFrame();
    game.renderer->Finish();
  }
  bench::BareProgram bare;
  if (!bare.Capture(game.renderer->stats().sceneHeight)) {
    state.SkipWithError("the bare program could not be built");
    return;
  }
  // Both sides present as the game does (the driver draws a frame while the next is prepared), in turns.
  for (int i = 0; i < 5; ++i) {
    bare.Draw({1080, 1920});
    game.sdl->Present();
  }
  e.RunFrame();
  // The bot gives no more orders here and only the game's frame is timed, but the firefighter walks on
  // and the camera follows him for seconds: before each of its turns the bare program takes the scene
  // as the game's last frame drew it.
  const int sceneHeight = game.renderer->stats().sceneHeight;
  const bench::RatesInTurns rates = bench::MeasureInTurns(
      state, [&] { e.RunFrame(); },
      {[&] {
         bare.Draw({1080, 1920});
         game.sdl->Present();
       },
       [&] { bare.Capture(sceneHeight); }},
      [&] { game.renderer->Finish(); });
  // The triangles of the last frame, both sides.
  bare.Capture(sceneHeight);
  const double fps = rates.fps;
  const double bareFps = rates.bareFps;
  const engine::RenderStats& stats = game.renderer->stats();
  state.counters["fps"] = fps;
  state.counters["bare_fps"] = bareFps;
  state.counters["ratio"] = fps / bareFps;
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["bare_triangles"] = bare.triangles();
  const char* threads = std::getenv("LP_NUM_THREADS");
  state.counters["lp_threads"] = threads ? std::atof(threads) : 0.0;
  bench::ReportThreads(state, rates);
}

}  // namespace

BENCHMARK(ColdStart)->Arg(0)->Arg(1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayScreenFps)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The software rasteriser's thread count is part of the figure's conditions.
  setenv("LP_NUM_THREADS", "2", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
