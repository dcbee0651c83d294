// Scene loading; a scene is a template whose root names the scene and whose children become its roots.
#include "engine/resources/SceneLoader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// What a failed load tells the player: the file it looked for when there is none (a malformed file
// has had its own error logged by the loader).
void LogFailure(std::string_view path) {
  std::string why;
  if (!Resources::FindFile(path, {".json"})) {
    why = fmt::format(": there is no {}", (Resources::root() / (std::string(path) + ".json")).string());
  }
  Log::Error(fmt::format("Scene \"{}\" could not be loaded{}", path, why));
}

bool Swap(const Template& scene) {
  World::Get().UnloadScene();
  scene.InstantiateAsScene();
  return true;
}

Routine LoadInSteps(std::shared_ptr<SceneLoadOperation> op) {
  co_await WaitFrame{};
  std::shared_ptr<const Template> scene = Resources::LoadTemplate(op->path);
  if (!scene) {
    LogFailure(op->path);
    op->failed = true;
    op->isDone = true;
    op->progress = 1.0f;
    co_return;
  }
  op->progress = 0.5f;
  co_await WaitFrame{};
  Swap(*scene);
  op->progress = 1.0f;
  op->isDone = true;
}

}  // namespace

bool SceneLoader::Load(std::string_view path) {
  std::shared_ptr<const Template> scene = Resources::LoadTemplate(path);
  if (!scene) {
    LogFailure(path);
    return false;
  }
  return Swap(*scene);
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadAsync(std::string_view path) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->path = std::string(path);
  Routines::Start(LoadInSteps(op));
  return op;
}

}  // namespace engine
