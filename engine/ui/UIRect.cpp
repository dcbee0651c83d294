// UI rectangles: sizes from anchors, and the local position kept at the pivot as parents resize.
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TransparencyGroup.h"

namespace engine {

// Derives an element's rectangle from its anchors and keeps its transform at the reference point
// plus the anchored position. Follow does this for a given parent rectangle, moving the transform
// when the reference point shifts. Setters on a placed element call FollowParent first, so they
// work from a current ref_; before placement they only record values. Layout changes and component
// changes bump static counters, which tell when a layout or a cached parts list is stale.
glm::vec2 UIRect::ReferencePoint(const Rect& parentRect) const {
  const glm::vec2 low = parentRect.min + anchorMin_ * parentRect.size;
  const glm::vec2 high = parentRect.min + anchorMax_ * parentRect.size;
  return low + (high - low) * pivot_;
}

// A parent without a UIRect counts the same as no parent. Otherwise this climbs through rect() and
// size() until it meets a driven rectangle or runs out of UIRect parents.
Rect UIRect::ParentRect() const {
  const SceneObject* parent = gameObject().parentObject();
  if (!parent) return {};
  const UIRect* rect = parent->GetComponent<UIRect>();
  return rect ? rect->rect() : Rect{};
}

ObjectId UIRect::ParentId() const {
  const SceneObject* parent = gameObject().parentObject();
  return parent ? parent->id() : ObjectId{};
}

glm::vec2 UIRect::size() const {
  if (driven_) return drivenSize_;
  // With anchors 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives 180; with equal anchors
  // the size is sizeDelta alone.
  return (anchorMax_ - anchorMin_) * ParentRect().size + sizeDelta_;
}

Rect UIRect::rect() const {
  const glm::vec2 s = size();
  return {-pivot_ * s, s};
}

glm::vec2 UIRect::anchoredPosition() const {
  // Before placement ref_ means nothing yet, so the recorded value is reported instead.
  if (!placed_) return hasAuthoredPosition_ ? authoredPosition_ : glm::vec2(0.0f);
  return glm::vec2(transform().localPosition()) - ref_;
}

void UIRect::SetLocalXY(glm::vec2 xy) {
  Transform& t = transform();
  const glm::vec3 p = t.localPosition();
  t.SetLocalPosition({xy.x, xy.y, p.z});
}

Rect UIRect::Follow(const Rect& parentRect, ObjectId parentId) {
  // A driven rectangle ignores its anchors, and its transform is left untouched.
  if (driven_) return {-pivot_ * drivenSize_, drivenSize_};
  const glm::vec2 ref = ReferencePoint(parentRect);
  if (!placed_) {
    // Without an authored anchored position the local one stands for it (zero for most template nodes),
    // so an element sits on its anchors wherever its parent's pivot is, and a canvas keeps its spot.
    SetLocalXY(ref + (hasAuthoredPosition_ ? authoredPosition_ : glm::vec2(transform().localPosition())));
    hasAuthoredPosition_ = false;
  } else if (parentId == parentId_ && ref != ref_) {
    // Example: anchors at 1 and a centred parent growing from 200 to 300 wide move the reference
    // from 100 to 150, so a local x of 90 becomes 140 and the anchored -10 stays. Under a new
    // parent only ref_ changes, so the anchored position takes up the difference.
    SetLocalXY(glm::vec2(transform().localPosition()) + (ref - ref_));
  }
  ref_ = ref;
  parentId_ = parentId;
  placed_ = true;
  const glm::vec2 s = (anchorMax_ - anchorMin_) * parentRect.size + sizeDelta_;
  return {-pivot_ * s, s};
}

void UIRect::FollowParent() { Follow(ParentRect(), ParentId()); }

UIRect::UIRect() { NoteComponentsChanged(); }
UIRect::~UIRect() { NoteComponentsChanged(); }

void UIRect::Awake() {
  // A layout pass or SetDrivenSize may have placed the element already.
  if (!placed_) FollowParent();
}

void UIRect::OnEnable() { NoteLayoutChanged(); }
void UIRect::OnDisable() { NoteLayoutChanged(); }

const UIParts& UIRect::parts() const {
  // The cache holds raw pointers, so it may be used only while no UI component has been made or
  // destroyed since it was filled.
  if (partsGeneration_ == componentGeneration_) return parts_;
  parts_.graphics.clear();
  parts_.canvases.clear();
  parts_.group = nullptr;
  for (const auto& c : gameObject().components()) {
    Component* p = c.get();
    if (auto* g = dynamic_cast<Graphic*>(p)) {
      parts_.graphics.push_back(g);
    } else if (auto* t = dynamic_cast<TransparencyGroup*>(p)) {
      if (!parts_.group) parts_.group = t;
    } else if (auto* cv = dynamic_cast<Canvas*>(p)) {
      parts_.canvases.push_back(cv);
    }
  }
  partsGeneration_ = componentGeneration_;
  return parts_;
}

void UIRect::SetAnchoredPosition(glm::vec2 v) {
  if (!placed_) {
    hasAuthoredPosition_ = true;
    authoredPosition_ = v;
    return;
  }
  if (driven_) return;
  // The parent may have resized since the last layout, which would leave ref_ stale.
  FollowParent();
  SetLocalXY(ref_ + v);
}

void UIRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  NoteLayoutChanged();
  if (!placed_ || driven_) {
    anchorMin_ = min;
    anchorMax_ = max;
    return;
  }
  FollowParent();
  // Read before the anchors change, because it is measured from the old ref_; it is added back to
  // the new one below.
  const glm::vec2 anchored = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  ref_ = ReferencePoint(ParentRect());
  SetLocalXY(ref_ + anchored);
}

void UIRect::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void UIRect::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void UIRect::SetPivot(glm::vec2 v) {
  NoteLayoutChanged();
  if (!placed_ || driven_) {
    pivot_ = v;
    return;
  }
  FollowParent();
  const glm::vec2 anchored = anchoredPosition();
  pivot_ = v;
  ref_ = ReferencePoint(ParentRect());
  SetLocalXY(ref_ + anchored);
}

// Inverts size(): to be 150 wide across a 200 span, sizeDelta becomes -50. The element still
// stretches if the parent resizes later.
void UIRect::SetSize(glm::vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentRect().size); }

void UIRect::SetDrivenSize(glm::vec2 size) {
  // Noted only on a real change, so setting the same size again does not call for another layout.
  if (!driven_ || size != drivenSize_ || pivot_ != glm::vec2(0.5f) || !placed_) NoteLayoutChanged();
  driven_ = true;
  drivenSize_ = size;
  pivot_ = glm::vec2(0.5f);
  placed_ = true;
}

void UIRect::GetWorldCorners(glm::vec3 out[4]) const {
  const Rect r = rect();
  const glm::mat4 m = transform().localToWorldMatrix();
  const glm::vec2 lo = r.min, hi = r.max();
  const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
}

bool UIRect::ContainsScreenPoint(glm::vec2 screen) const {
  const glm::mat4 m = transform().localToWorldMatrix();
  // A flattened matrix has no inverse to carry the point back with.
  if (std::abs(glm::determinant(glm::mat2(m))) < 1e-12f) return false;  // scaled to nothing
  const glm::vec4 local = glm::inverse(m) * glm::vec4(screen, 0.0f, 1.0f);
  return rect().Contains(glm::vec2(local));
}

}  // namespace engine
