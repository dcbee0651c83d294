// The rectangle of a UI element: anchors in its parent's rectangle, a pivot, an anchored position and a size.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class TransparencyGroup;

// The UI components on one object, found once and kept until a UI component anywhere is made or
// destroyed, so walking a canvas never has to ask each component what type it is.
struct UIParts {
  std::vector<Graphic*> graphics;  // in component order
  TransparencyGroup* group = nullptr;  // the first one
  std::vector<Canvas*> canvases;
};

// Sizes and positions are canvas units: reference-resolution pixels, which the canvas scales to the
// screen. The element's transform sits at its pivot and is kept in step with the rectangle: its local
// position is the pivot's offset from the parent's pivot, so tweening the local position slides the
// element and tweening the scale grows it around the pivot. On a screen canvas the world position is
// the screen pixel position, so a point from Camera::WorldToScreenPoint can be assigned to it.
class UIRect : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  // Where the pivot is relative to the anchors' reference point (their spot at the pivot's fraction).
  glm::vec2 anchoredPosition() const;

  // Anchor and pivot changes keep the anchored position, so the element moves with its new anchors.
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  // Before the element is placed (a template's authored value) it is kept and applied when it wakes;
  // left unset, the local position it wakes with is taken as the anchored position.
  void SetAnchoredPosition(glm::vec2 v);
  // The rectangle grows and shrinks around the pivot.
  void SetSizeDelta(glm::vec2 v) {
    if (v != sizeDelta_) NoteLayoutChanged();
    sizeDelta_ = v;
  }
  // Sets the size along both axes whatever the anchors span.
  void SetSize(glm::vec2 size);

  // Width and height in canvas units.
  glm::vec2 size() const;
  // The rectangle in the element's own space, relative to its pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels on a screen canvas).
  void GetWorldCorners(glm::vec3 out[4]) const;
  // On a screen canvas: whether a pixel lies inside the element as drawn (moved, turned and scaled).
  bool ContainsScreenPoint(glm::vec2 screen) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  UIRect();
  ~UIRect() override;

  // This object's UI components (see UIParts).
  const UIParts& parts() const;

  // Bumped whenever a UI component is made or destroyed: cached UIParts are then looked up again.
  static uint64_t componentGeneration() { return componentGeneration_; }
  static void NoteComponentsChanged() {
    ++componentGeneration_;
    ++layoutGeneration_;
  }
  // Bumped by anything that can move or resize an element through the layout (a rectangle's
  // anchors, pivot or size, an element turned on or off, a component made or destroyed): a canvas
  // whose screen is unchanged lays itself out again only when this moved.
  static uint64_t layoutGeneration() { return layoutGeneration_; }
  static void NoteLayoutChanged() { ++layoutGeneration_; }

  // Layout pass: follows the parent's rectangle and returns its own. A parent that changed size moves
  // the element so its anchored position stays; a new parent keeps the local position as it is.
  Rect Follow(const Rect& parentRect, ObjectId parentId);
  // The same, reading the parent's rectangle from the hierarchy.
  void FollowParent();
  // Set by a screen canvas on its own rectangle: the screen in canvas units.
  void SetDrivenSize(glm::vec2 size);
  bool isDriven() const { return driven_; }
  void StopDriving() {
    if (driven_) NoteLayoutChanged();
    driven_ = false;
  }

 private:
  glm::vec2 ReferencePoint(const Rect& parentRect) const;
  Rect ParentRect() const;
  ObjectId ParentId() const;
  void SetLocalXY(glm::vec2 xy);

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 drivenSize_{0.0f};
  bool driven_ = false;

  // local position = ref_ + anchored position, once placed under parentId_.
  glm::vec2 ref_{0.0f};
  ObjectId parentId_{};
  bool placed_ = false;
  bool hasAuthoredPosition_ = false;
  glm::vec2 authoredPosition_{0.0f};

  mutable UIParts parts_;
  mutable uint64_t partsGeneration_ = 0;  // 0: never looked up

  static inline uint64_t componentGeneration_ = 1;
  static inline uint64_t layoutGeneration_ = 1;
};

}  // namespace engine
