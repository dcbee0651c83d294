// Fewer draws for quads (the interface; particles and labels in the world): a quad joins an earlier run of
// its texture when nothing drawn between that run and it overlaps it on the screen, so the picture stays
// the one drawing them in order gives.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UIMesh.h"

namespace engine {

struct ImageData;

// Vertices [first, first + count) drawn with one texture (null: plain colour), in the world or on the screen.
struct SpriteRun {
  const ImageData* texture;
  uint32_t first, count;
  bool screen;
};

class SpriteBatcher {
 public:
  SpriteBatcher();
  // Regroups the quads of runs[firstRun...] (six vertices each; a run of another count stays whole) into as
  // few runs as keep every pair that overlaps in its order; pairs that do not overlap cover different
  // pixels, so their order makes no difference. The runs from firstRun on are of one kind (all on the screen
  // or all in the world) and their vertices come after every earlier run's; they are written back in the
  // new order. Runs before firstRun are left as they are.
  void Batch(std::vector<UIVertex>& vertices, std::vector<SpriteRun>& runs, size_t firstRun);
  // The same for quads in the world (particles, world-space canvases), drawn with the depth test and
  // without writing depth, so only their order on the screen matters: their boxes are taken on the
  // screen through `viewProjection` for a screen of `size` pixels, a pixel wider each way, and a quad
  // partly behind the eye counts as covering the whole screen.
  void BatchInWorld(std::vector<UIVertex>& vertices, std::vector<SpriteRun>& runs, size_t firstRun,
                    const glm::mat4& viewProjection, glm::vec2 size);

 private:
  struct Item {
    glm::vec2 min, max;  // the screen box its triangles lie in
    uint32_t first, count;
    int previousInRun;  // the item before it in its new run, -1 for the first
  };
  struct Run {
    const ImageData* texture;
    glm::vec2 min, max;  // the box of all its items
    int lastItem;
    uint32_t count;
  };
  // Whether any item of the run lies in the box's pixels.
  bool Overlaps(const Run& run, glm::vec2 min, glm::vec2 max) const;
  // The screen box of vertices [first, first + count).
  void BoxOf(const std::vector<UIVertex>& vertices, uint32_t first, uint32_t count, Item& item) const;

  // Set while batching world quads: positions go through it to the screen.
  const glm::mat4* viewProjection_ = nullptr;
  glm::vec2 size_{0.0f};

  std::vector<Item> items_;
  std::vector<Run> runs_;
  std::vector<int> order_;
  std::vector<UIVertex> scratch_;
};

}  // namespace engine
