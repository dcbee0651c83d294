// The brigade executable: reads the options, opens the save, loads the start scene (which brings the
// game up) and runs it: played by the bot or a replay, drawn into a screenshot, or in the frame loop.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/SaveLock.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsService.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/RunReport.h"
#include "game/bot/SaveLedger.h"
#include "game/bot/TouchFeed.h"
#include "game/bot/TouchScript.h"
#include "game/core/CommandLine.h"
#include "game/economy/AwayIncome.h"
#include "game/gameplay/LevelMgr.h"
#include "game/core/ResourceFolder.h"
#include "game/ui/UIPreview.h"

namespace {

namespace fs = std::filesystem;

// Everything that outlives the frame loop: the platform, the renderer (before its GL context goes) and touches.
struct Runtime {
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<TouchFeed> feed;  // in front of the platform: replays, the bot and recordings
  std::unique_ptr<engine::Renderer> renderer;
  engine::UIEventSystem events;
};

// The files of a save in `folder` that no output may overwrite: the store, the analytics log, the
// journals SQLite keeps beside each, and the lock that keeps a second copy of the game off them.
std::vector<fs::path> SaveFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  if (folder.empty()) return files;
  files.push_back(folder / engine::SaveLock::kFileName);
  for (const char* name : {engine::PrefsStore::kFileName, AnalyticsService::FILE_NAME}) {
    for (const char* side : {"", "-wal", "-shm", "-journal"}) files.push_back(folder / (std::string(name) + side));
  }
  return files;
}

// Options that parse but cannot go together, or outputs that may not be written where asked: 2,
// with the usage, before anything is read or written; 0 when the run may start.
int CheckOptions(const CommandLine& options) {
  if (!options.screenshot.empty() && options.headless) {
    std::fprintf(stderr, "brigade: --screenshot draws frames, so it cannot be --headless\n");
    return 2;
  }
  std::string refused = options.RefusedOutput(SaveFiles(engine::DataFolder::Locate("brigade", options.dataDir)));
  if (refused.empty() && !options.ledger.empty()) {
    const std::string other = SaveLedger::NotALedger(options.ledger);
    if (!other.empty()) refused = "--ledger " + other;
  }
  if (!refused.empty()) {
    std::fprintf(stderr, "brigade: %s\n%s", refused.c_str(), CommandLine::Usage());
    return 2;
  }
  return 0;
}

// A look plays on a copy in memory of what the save holds, so the player's progress shows and none
// of it changes: the data folder is only read (not even created), and analytics stay in memory.
void OpenCopyOfSave(const CommandLine& options) {
  engine::Prefs::Use(engine::PrefsStore::OpenCopyInMemory(engine::DataFolder::Locate("brigade", options.dataDir)));
  AnalyticsService::SetDataFolder({});
}

// 0 when the save is open for play; else the exit status, said why.
int OpenSave(const CommandLine& options) {
  auto folder = engine::DataFolder::Prepare("brigade", options.dataDir);
  if (!folder.ok()) {
    std::fprintf(stderr, "brigade: %s\n", folder.error.c_str());
    return 1;
  }
  // One copy of the game per save: a second one stops here, before it reads or writes any of it.
  const auto lock = engine::SaveLock::HoldForProcess(folder.path);
  if (lock.outcome == engine::SaveLock::Outcome::InUse) {
    std::fprintf(stderr, "brigade: %s; close that copy first, or give this one another --data-dir\n",
                 lock.message.c_str());
    return 4;  // its own exit status, named in --help
  }
  if (lock.outcome == engine::SaveLock::Outcome::Unlocked) engine::Log::Warning(lock.message);
  // A save that cannot be opened at all (a file the player may not read) is left as it is; this run
  // plays on an in-memory store that says so, and nothing already saved is touched.
  if (auto store = engine::PrefsStore::Open(folder.path)) {
    engine::Prefs::Use(std::move(store));
  } else {
    engine::Log::Error("The save in " + folder.path.string() + " cannot be opened; this run will not be saved");
    engine::Prefs::Use(engine::PrefsStore::OpenInMemory("the save cannot be opened"));
  }
  AnalyticsService::SetDataFolder(folder.path);
  return 0;
}

bool UseResources(const CommandLine& options) {
  std::filesystem::path resources = options.resources;
  if (resources.empty()) {
    resources = ResourceFolder::Find(ResourceFolder::ExecutableFolder(), BRIGADE_ASSETS_DIR);
    if (resources.empty()) {
      std::fprintf(stderr, "brigade: no resources found; looked in:\n");
      for (const auto& place : ResourceFolder::Candidates(ResourceFolder::ExecutableFolder(), BRIGADE_ASSETS_DIR)) {
        std::fprintf(stderr, "  %s\n", place.c_str());
      }
      std::fprintf(stderr, "give the folder with --resources DIR\n");
      return false;
    }
  }
  engine::Resources::SetRoot(resources);
  return true;
}

// 0 when the platform (and for drawn runs the renderer) is up; else the exit status, said why.
int OpenPlatform(const CommandLine& options, Runtime& rt) {
  if (options.headless) {
    // Nobody hears a headless run: it plays silently and never starts the audio library, whose
    // shutdown with no sound device waits on a device-polling thread.
    engine::AudioDevice::UseSilent();
    rt.platform = std::make_unique<engine::HeadlessPlatform>(options.size.value_or(glm::ivec2(1080, 1920)));
    return 0;
  }
  engine::SdlPlatformOptions window;
  window.size = options.size.value_or(options.screenshot.empty() ? glm::ivec2(540, 960) : glm::ivec2(1080, 1920));
  window.offscreen = !options.screenshot.empty();
  if (window.offscreen) engine::EnsureScreenshotMemory(window.size);
  auto sdl = engine::SdlPlatform::Create(window);
  if (sdl && sdl->windowFellBackToOffscreen()) {
    std::fprintf(stderr,
                 "brigade: no display found, so the game runs offscreen and nothing is shown; for a window run it "
                 "on a desktop, or under a virtual display with xvfb-run -a\n");
  }
  rt.platform = std::move(sdl);
  if (rt.platform) rt.renderer = engine::Renderer::Create();
  if (!rt.renderer) {
    std::fprintf(stderr, "brigade: no window with OpenGL 3.3 could be opened (try --headless --frames N)\n");
    return 1;
  }
  // Only the driver knows how large a frame it can draw: a larger one would be cut or fail.
  if (const std::string beyond = options.SizeBeyond(engine::MaxDrawableSize()); !beyond.empty()) {
    std::fprintf(stderr, "brigade: %s\n", beyond.c_str());
    return 2;
  }
  return 0;
}

// Names the picture a run ended with.
void SayWrote(const CommandLine& options, const Runtime& rt, long shots) {
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(options.screenshot, ec);
  if (ec) return;
  const glm::ivec2 size = rt.platform->ScreenSize();
  std::printf("brigade: wrote %s (%dx%d, %ju bytes) after %ld frames\n", options.screenshot.c_str(), size.x, size.y,
              static_cast<uintmax_t>(bytes), shots);
}

// Start-up runs in the first frame of a run with a ledger: what it found is what the last run left.
void CheckRestart(const SaveLedger& ledger, const SaveLedger::Snapshot& now) {
  const std::string broken = ledger.CheckAgainstLast(now);
  if (broken.empty()) {
    std::printf("restart check ok: %s\n", now.Format().c_str());
  } else {
    engine::Log::Error("restart check failed: " + broken);
    std::printf("restart check FAILED: %s\n", broken.c_str());
  }
  std::fflush(stdout);
}

// What the bot's run cost, and whether it won the levels it was told to; the exit status.
int ReportBot(const CommandLine& options, const AutoPlayer& bot, long won, long frames) {
  std::printf("peak rss %ld kB, rss %ld kB, simulated %.1f s\n", RunReport::PeakKb(), RunReport::ResidentKb(), bot.clock());
  if (options.autoplayLevels > 0 && won < options.autoplayLevels) {
    std::fprintf(stderr, "brigade: the bot won %ld of %ld levels in %ld frames\n", won, options.autoplayLevels, frames);
    return 3;
  }
  return 0;
}

// The bot or a replay plays `frames` frames (negative: until the window closes); the exit status.
int RunPlayed(const CommandLine& options, Runtime& rt, long frames) {
  engine::Engine& engine = engine::Engine::Get();
  int status = 0;
  std::unique_ptr<AutoPlayer> bot;
  long won = 0;
  if (options.autoplay) {
    bot = std::make_unique<AutoPlayer>(*rt.feed);
    bot->onWin = [&](int32_t level, double seconds) {
      ++won;
      std::printf("%s\n", RunReport::WinLine(level, seconds, bot->elevatorAtWin()).c_str());
      std::fflush(stdout);
    };
  }
  std::unique_ptr<SaveLedger> ledger;
  if (bot && !options.ledger.empty()) {
    ledger = std::make_unique<SaveLedger>(options.ledger);
    bot->onBuying = [&](int32_t kind, int32_t cost) { ledger->NoteBuying(kind, cost); };
  }
  // With a screenshot the bot or the replay plays offscreen and the last frame drawn is kept.
  const bool shoot = !options.screenshot.empty();
  long f = 0;
  for (; !engine.quitRequested() && (frames < 0 || f < frames); ++f) {
    if (bot) bot->BeforeFrame();
    if (shoot && (frames < 0 || f == frames - 1)) rt.renderer->CaptureNextFrame();
    engine.RunFrame();
    if (ledger) {
      const SaveLedger::Snapshot now = SaveLedger::Now();
      if (f == 0) CheckRestart(*ledger, now);
      ledger->Note(now);
    }
    if (options.autoplayLevels > 0 && won >= options.autoplayLevels) {
      ++f;
      break;
    }
  }
  if (shoot) {
    if (engine::SavePng(rt.renderer->capturedFrame(), options.screenshot)) {
      SayWrote(options, rt, f);
    } else {
      status = 1;
    }
  }
  std::string error;
  if (ledger && !ledger->Close(error)) {
    std::fprintf(stderr, "brigade: --ledger: %s\n", error.c_str());
    status = 1;
  }
  if (bot) {
    if (const int lost = ReportBot(options, *bot, won, frames)) status = lost;
  }
  return status;
}

// A step of the run lets it go on (nothing) or ends it with this exit status.
using Exit = std::optional<int>;

// The touches of --replay and the frame of the last one.
struct Replay {
  std::optional<std::vector<RecordedTouch>> touches;
  long lastFrame = -1;
};

// The options; the run ends here on a bad command line (2, with the usage), on --help and
// --version, and on options that cannot go together.
Exit ReadOptions(int argc, char** argv, CommandLine& options) {
  std::string error;
  auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    std::fprintf(stderr, "brigade: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  options = std::move(*parsed);
  if (options.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("brigade %s\n", BRIGADE_VERSION);
    return 0;
  }
  if (const int refused = CheckOptions(options)) return refused;
  return std::nullopt;
}

// A replay is read whole before the save is opened: a broken file stops the run with nothing touched.
Exit ReadReplay(const CommandLine& options, Replay& replay) {
  if (options.replay.empty()) return std::nullopt;
  std::string error;
  replay.touches = TouchScript::Load(options.replay, error);
  if (!replay.touches) {
    std::fprintf(stderr, "brigade: --replay: %s\n", error.c_str());
    return 2;
  }
  if (!replay.touches->empty()) replay.lastFrame = static_cast<long>(replay.touches->back().frame);
  return std::nullopt;
}

// The save (for a look, a copy of it), the resources, the seed, the game's components, and the level
// a look starts at.
Exit OpenGame(const CommandLine& options) {
  if (options.IsLook()) {
    OpenCopyOfSave(options);
    AwayIncome::Instance().SetLook(true);
  } else if (const int status = OpenSave(options)) {
    return status;
  }
  if (!UseResources(options)) return 1;
  if (options.seed) engine::Random::Seed(*options.seed);
  if (options.clock) engine::Clock::SetOverride(*options.clock);
  RegisterGameComponents();
  if (options.level) LevelMgr::Instance().OverrideStartLevel(*options.level);
  return std::nullopt;
}

// The platform and the renderer, the touches in front of them (recorded, or played back from the
// replay), the engine wired to all of it, and the screen's safe insets.
Exit StartRuntime(const CommandLine& options, Replay& replay, Runtime& rt) {
  if (const int failed = OpenPlatform(options, rt)) return failed;
  rt.feed = std::make_unique<TouchFeed>(*rt.platform);
  if (!options.record.empty() && !rt.feed->Record(options.record)) {
    std::fprintf(stderr, "brigade: --record: %s cannot be written\n", options.record.c_str());
    return 1;
  }
  if (replay.touches) rt.feed->Play(std::move(*replay.touches));
  engine::Engine& engine = engine::Engine::Get();
  engine.SetPlatform(rt.feed.get());
  engine.SetPointerRouter(&rt.events);
  engine.SetRenderer(rt.renderer.get());
  if (options.stats && rt.renderer) rt.renderer->SetStatsEnabled(true);
  if (options.insets) {
    const glm::ivec4 in = *options.insets;
    engine::Screen::SetSafeInsets({in.x, in.y, in.z, in.w});
  }
  return std::nullopt;
}

// The start scene (by default Scenes/Start, whose Launch component brings the game up in the first
// frame through the phases of game/core/StartUp.h). A preview runs that frame, is set up on what it
// left, and counts it among `frames`.
Exit LoadStartScene(const CommandLine& options, long& frames) {
  if (!engine::SceneLoader::Load(options.scene)) return 1;
  if (options.preview.empty()) return std::nullopt;
  engine::Engine::Get().RunFrame();
  std::string error;
  if (!UIPreview::Apply(options.preview, error)) {
    std::fprintf(stderr, "brigade: --preview: %s\n", error.c_str());
    return 2;
  }
  if (frames > 0) --frames;
  return std::nullopt;
}

// A screenshot that nothing plays: `frames` frames drawn (at least one) and the last one written;
// the exit status.
int RunScreenshot(const CommandLine& options, Runtime& rt, long frames) {
  const long shots = frames < 0 ? 1 : std::max(frames, 1L);
  if (!engine::RenderScreenshot(*rt.renderer, shots, options.screenshot)) return 1;
  SayWrote(options, rt, shots);
  return 0;
}

// The frame loop of a window or a headless run; false when the page runs the frames from here on.
bool RunLoop(const CommandLine& options, long frames) {
  engine::Engine& engine = engine::Engine::Get();
  if (!engine.Run(frames)) return false;
  std::printf("brigade: ran %ld frames%s\n", engine.framesRun(), options.headless ? " headless" : "");
  return true;
}

// The end of a run that `status` says how it went: the recording closed (a failure to is the
// run's), and what must not outlive main let go of; the exit status.
int Finish(Runtime& rt, int status) {
  std::string error;
  if (!rt.feed->FinishRecording(error)) {
    std::fprintf(stderr, "brigade: --record: %s\n", error.c_str());
    if (status == 0) status = 1;
  }
  // Routines still waiting (a delayed pay, an effect's return to the pool) are dropped so their frames
  // are freed; the renderer goes before the GL context it was made on; the scene stays (nothing else
  // is torn down at exit).
  engine::Routines::Clear();
  engine::Engine::Get().SetRenderer(nullptr);
  rt.renderer.reset();
  AnalyticsService::CloseLog();
  return status;
}

int Run(int argc, char** argv) {
  CommandLine options;
  if (const Exit done = ReadOptions(argc, argv, options)) return *done;
  Replay replay;
  if (const Exit done = ReadReplay(options, replay)) return *done;
  if (const Exit done = OpenGame(options)) return *done;
  // On the heap: in a browser the frames run after main has returned, and use all of it.
  auto runtime = std::make_unique<Runtime>();
  if (const Exit done = StartRuntime(options, replay, *runtime)) return *done;
  long frames = options.frames;
  if (const Exit done = LoadStartScene(options, frames)) return *done;

  int status = 0;
  if (options.autoplay || !options.replay.empty()) {
    // A replay with no frame count runs ten seconds past its last touch, so what they started settles.
    if (frames < 0 && !options.replay.empty() && !options.autoplay) frames = replay.lastFrame + 601;
    status = RunPlayed(options, *runtime, frames);
  } else if (!options.screenshot.empty()) {
    status = RunScreenshot(options, *runtime, frames);
  } else if (!RunLoop(options, frames)) {
    // The page runs the frames from here on: the runtime stays for them, and main is done.
    runtime.release();
    return 0;
  }
  return Finish(*runtime, status);
}

}  // namespace

// Whatever goes wrong ends the run with one line saying what, never with the runtime's abort.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("brigade: out of memory; the run stops here\n", stderr);
  } catch (const std::exception& e) {
    const std::string what = e.what();
    std::fprintf(stderr, "brigade: the run stops on an unexpected error: %s\n", what.substr(0, 300).c_str());
  } catch (...) {
    std::fputs("brigade: the run stops on an unexpected error\n", stderr);
  }
  return 1;
}
