// The root of a UI tree: drawn over the screen or placed in the world, in a drawing order, scaled to fit.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct UIMesh;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
// How a screen canvas scales the reference layout to the screen:
// MatchWidthOrHeight blends the width and height ratios on a log scale by matchWidthOrHeight
// (0 follows the width, 1 the height); Expand takes the smaller ratio, so the whole reference
// rectangle always fits and a longer or wider screen only adds room at the edges.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// A screen canvas spans the screen: its object sits at the screen's centre, scaled by the scale factor,
// so its elements' world positions are screen pixels (origin bottom left, y up) while their layout is in
// reference units. A world-space canvas keeps the transform it was given and draws in world units.
// A canvas inside another canvas draws its own subtree with its own sorting order.
class Canvas : public Component {
 public:
  // Live, enabled canvases, in the order they were enabled.
  static const std::vector<Canvas*>& All();
  Canvas();
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // A nested canvas draws the way its outermost canvas does.
  bool isWorldSpace() const;
  // Higher draws later, over lower; equal orders draw in the order they were enabled.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  glm::vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 r);
  ScreenMatchMode screenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m);
  float matchWidthOrHeight() const { return match_; }
  // Clamped to 0..1.
  void SetMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit (1 on a world-space canvas).
  float scaleFactor() const;
  // The screen in canvas units: the size of a screen canvas.
  glm::vec2 screenSizeInUnits() const;
  // The outermost enabled canvas above (or this one).
  const Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }

  // Fills `out` with the quads of every visible graphic under this canvas, in drawing order:
  // hierarchy order, children over their parents, later siblings over earlier ones.
  void BuildMesh(UIMesh& out);
  // Brings the layout of the subtree up to date with the screen (run each frame after tweens).
  void RefreshLayout();
  // A screen canvas sets its transform and size to span the screen.
  void PlaceRoot();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  glm::vec2 referenceResolution_{1080.0f, 1920.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::Expand;
  float match_ = 0.5f;
  // What the last layout pass saw; the next runs only when one of them moved.
  uint64_t laidGeneration_ = 0;
  glm::ivec2 laidScreen_{0};
};

}  // namespace engine
