// Quads regrouped by texture where the drawing order does not show.
#include "engine/render/SpriteBatcher.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Whether two boxes share inside area. Boxes that only touch share no pixel: a pixel on the line between
// them belongs to one side only, by the rasteriser's fill rule (letters set side by side, a bar's parts end to end).
bool BoxesMeet(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

SpriteBatcher::SpriteBatcher() {
  // Room for a busy screen up front, as the renderer's own lists, so a steady frame takes no heap block.
  items_.reserve(1024);
  runs_.reserve(64);
  order_.reserve(1024);
  scratch_.reserve(8192);
}

bool SpriteBatcher::Overlaps(const Run& run, glm::vec2 min, glm::vec2 max) const {
  if (!BoxesMeet(run.min, run.max, min, max)) return false;
  for (int i = run.lastItem; i >= 0; i = items_[size_t(i)].previousInRun) {
    const Item& item = items_[size_t(i)];
    if (BoxesMeet(item.min, item.max, min, max)) return true;
  }
  return false;
}

void SpriteBatcher::BoxOf(const std::vector<UIVertex>& vertices, uint32_t first, uint32_t count, Item& item) const {
  if (viewProjection_ == nullptr) {
    item.min = item.max = glm::vec2(vertices[first].position);
    for (uint32_t v = first + 1; v < first + count; ++v) {
      item.min = glm::min(item.min, glm::vec2(vertices[v].position));
      item.max = glm::max(item.max, glm::vec2(vertices[v].position));
    }
    return;
  }
  item.min = glm::vec2(std::numeric_limits<float>::max());
  item.max = glm::vec2(std::numeric_limits<float>::lowest());
  for (uint32_t v = first; v < first + count; ++v) {
    const glm::vec4 clip = *viewProjection_ * glm::vec4(vertices[v].position, 1.0f);
    if (!(clip.w > 1e-6f)) {
      item.min = glm::vec2(std::numeric_limits<float>::lowest());
      item.max = glm::vec2(std::numeric_limits<float>::max());
      return;
    }
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size_;
    item.min = glm::min(item.min, pixel);
    item.max = glm::max(item.max, pixel);
  }
  // The driver's own sums may land a hair from these; a pixel of margin keeps the boxes on the safe side.
  item.min -= glm::vec2(1.0f);
  item.max += glm::vec2(1.0f);
}

void SpriteBatcher::BatchInWorld(std::vector<UIVertex>& vertices, std::vector<SpriteRun>& runs, size_t firstRun,
                                 const glm::mat4& viewProjection, glm::vec2 size) {
  viewProjection_ = &viewProjection;
  size_ = size;
  Batch(vertices, runs, firstRun);
  viewProjection_ = nullptr;
}

void SpriteBatcher::Batch(std::vector<UIVertex>& vertices, std::vector<SpriteRun>& runs, size_t firstRun) {
  if (runs.size() <= firstRun + 1) return;
  items_.clear();
  runs_.clear();
  for (size_t r = firstRun; r < runs.size(); ++r) {
    const SpriteRun& run = runs[r];
    const uint32_t step = run.count % 6 == 0 ? 6 : run.count;
    for (uint32_t first = run.first; first < run.first + run.count; first += step) {
      Item item{{}, {}, first, step, -1};
      BoxOf(vertices, first, step, item);
      // The last run is drawn after everything: when it has the item's texture (the quad before it went
      // there, as a cloud of particles or a line of letters does), the item joins it without a search.
      int target = int(runs_.size()) - 1;
      if (target < 0 || runs_[size_t(target)].texture != run.texture) {
        // The latest run that something of the item's pixels is drawn in: the item must come after it.
        int blocker = int(runs_.size()) - 1;
        while (blocker >= 0 && !Overlaps(runs_[size_t(blocker)], item.min, item.max)) --blocker;
        // The first run of the item's texture from there on takes it; runs after that run hold only items
        // that do not overlap it, so it may be drawn before them.
        target = std::max(blocker, 0);
        while (target < int(runs_.size()) && runs_[size_t(target)].texture != run.texture) ++target;
      }
      if (target == int(runs_.size())) runs_.push_back({run.texture, item.min, item.max, -1, 0});
      Run& into = runs_[size_t(target)];
      into.min = glm::min(into.min, item.min);
      into.max = glm::max(into.max, item.max);
      item.previousInRun = into.lastItem;
      into.lastItem = int(items_.size());
      into.count += step;
      items_.push_back(item);
    }
  }
  if (runs_.size() == runs.size() - firstRun) return;  // nothing joined: the order stands

  // Each run's items, first to last, then the vertices in that order, back where the runs' vertices began.
  const uint32_t base = runs[firstRun].first;
  const bool screen = runs[firstRun].screen;
  scratch_.clear();
  runs.resize(firstRun);
  for (const Run& run : runs_) {
    order_.clear();
    for (int i = run.lastItem; i >= 0; i = items_[size_t(i)].previousInRun) order_.push_back(i);
    const auto first = uint32_t(base + scratch_.size());
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
      const Item& item = items_[size_t(*it)];
      scratch_.insert(scratch_.end(), vertices.begin() + item.first, vertices.begin() + item.first + item.count);
    }
    runs.push_back({run.texture, first, run.count, screen});
  }
  vertices.resize(base);
  vertices.insert(vertices.end(), scratch_.begin(), scratch_.end());
}

}  // namespace engine
