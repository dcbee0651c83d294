// Loading a scene template by path, replacing the current scene; kept-alive objects survive.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Progress of a scene loading in the background: 0 when asked, 1 once the new scene is live.
struct SceneLoadOperation {
  std::string path;
  float progress = 0.0f;
  bool isDone = false;
  bool failed = false;
};

class SceneLoader {
 public:
  // Now: the current scene's roots are destroyed at the end of the frame and the new ones are built.
  static bool Load(std::string_view path);
  // Over the next frames: the template is read on the first, the scene swapped on the second.
  static std::shared_ptr<const SceneLoadOperation> LoadAsync(std::string_view path);
};

}  // namespace engine
