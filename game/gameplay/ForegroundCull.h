// What stands on the ground area between the inside camera and the floor it frames: the stations and
// the street furniture. A piece that would cover the floor on screen is not drawn while it would.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"
#include "game/gameplay/FloorFraming.h"

namespace engine {
class Canvas;
class MeshRenderer;
class SceneObject;
}  // namespace engine

class ForegroundCull {
 public:
  // The pieces of the environment `env` that can stand in the way; again only when `env` changes.
  void Collect(engine::SceneObject* env);
  // Hides every piece whose screen bounds, seen from `camera` with `view`, meet `floor` (pixels) and
  // that stands nearer than `floorDepth`; shows the others.
  void Apply(const glm::vec3& camera, const FloorFraming::View& view, const engine::Rect& floor, float floorDepth);
  void ShowAll();

 private:
  struct Piece {
    engine::Ref<engine::SceneObject> object;
    std::vector<engine::Ref<engine::MeshRenderer>> meshes;
    std::vector<engine::Ref<engine::Canvas>> canvases;
    glm::vec3 lo{0.0f}, hi{0.0f};  // world bounds, as built
    bool hidden = false;
  };
  void Show(Piece& piece, bool show);

  engine::Ref<engine::SceneObject> env_;
  std::vector<Piece> pieces_;
};
