// The brigade executable: parses the command line, opens the save, loads the start scene and runs the loop.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsService.h"
#include "game/core/CommandLine.h"

namespace {

// Everything that outlives the frame loop: the platform, the renderer (before its GL context goes) and touches.
struct Runtime {
  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::Renderer> renderer;
  engine::UIEventSystem events;
};

bool OpenPlatform(const CommandLine& options, Runtime& rt) {
  if (options.headless) {
    rt.platform = std::make_unique<engine::HeadlessPlatform>(options.size.value_or(glm::ivec2(1080, 1920)));
    return true;
  }
  engine::SdlPlatformOptions window;
  window.size = options.size.value_or(options.screenshot.empty() ? glm::ivec2(540, 960) : glm::ivec2(1080, 1920));
  window.offscreen = !options.screenshot.empty();
  auto sdl = engine::SdlPlatform::Create(window);
  if (!sdl) return false;
  rt.platform = std::move(sdl);
  rt.renderer = engine::Renderer::Create();
  return rt.renderer != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "brigade: %s\n%s", error.c_str(), CommandLine::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (!options->screenshot.empty() && options->headless) {
    std::fprintf(stderr, "brigade: --screenshot draws frames, so it cannot be --headless\n");
    return 2;
  }

  auto folder = engine::DataFolder::Prepare("brigade", options->dataDir);
  if (!folder.ok()) {
    std::fprintf(stderr, "brigade: %s\n", folder.error.c_str());
    return 1;
  }
  // A save that cannot be opened (locked by another copy of the game, a read-only disk) is left as
  // it is; this run plays on an in-memory store so nothing already saved is touched.
  if (auto store = engine::PrefsStore::Open(folder.path)) {
    engine::Prefs::Use(std::move(store));
  } else {
    engine::Log::Error("The save in " + folder.path.string() + " cannot be opened; this run will not be saved");
  }
  AnalyticsService::SetDataFolder(folder.path);

  engine::Resources::SetRoot(options->resources.empty() ? std::string(BRIGADE_ASSETS_DIR) : options->resources);
  if (options->seed) engine::Random::Seed(*options->seed);
  RegisterGameComponents();

  // On the heap: in a browser the frames run after main has returned, and use all of it.
  auto runtime = std::make_unique<Runtime>();
  Runtime& rt = *runtime;
  if (!OpenPlatform(*options, rt)) {
    std::fprintf(stderr, "brigade: no window with OpenGL 3.3 could be opened (try --headless)\n");
    return 1;
  }
  engine::Engine& engine = engine::Engine::Get();
  engine.SetPlatform(rt.platform.get());
  engine.SetPointerRouter(&rt.events);
  engine.SetRenderer(rt.renderer.get());
  if (options->stats && rt.renderer) rt.renderer->SetStatsEnabled(true);

  if (!engine::SceneLoader::Load(options->scene)) return 1;
  int status = 0;
  if (!options->screenshot.empty()) {
    status = engine::RenderScreenshot(*rt.renderer, options->frames < 0 ? 1 : options->frames, options->screenshot) ? 0 : 1;
  } else if (!engine.Run(options->frames)) {
    // The page runs the frames from here on: the runtime stays for them, and main is done.
    runtime.release();
    return 0;
  }
  // The renderer goes before the GL context it was made on; the scene stays (nothing is torn down at exit).
  engine.SetRenderer(nullptr);
  rt.renderer.reset();
  return status;
}
