// The brigade executable: parses the command line, opens the save, loads the start scene and runs the loop.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsService.h"
#include "game/core/CommandLine.h"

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
  // Reported analytics events go to analytics.db beside the save.
  AnalyticsService::SetDataFolder(folder.path);

  engine::Resources::SetRoot(options->resources.empty() ? std::string(BRIGADE_ASSETS_DIR) : options->resources);
  if (options->seed) engine::Random::Seed(*options->seed);
  RegisterGameComponents();

  auto platform = std::make_unique<engine::HeadlessPlatform>(options->size.value_or(glm::ivec2(1080, 1920)));
  engine::Engine& engine = engine::Engine::Get();
  engine.SetPlatform(platform.get());

  auto scene = engine::Resources::LoadTemplate("Scenes/Start");
  if (!scene) {
    engine::Log::Error("The start scene \"Scenes/Start\" is missing from " + engine::Resources::root().string());
    return 1;
  }
  scene->InstantiateAsScene();
  engine.Run(options->frames);
  return 0;
}
