// Walking a canvas's tree in drawing order: layout brought up to date, transforms, opacity and raycast blocking.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TransparencyGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

// What the walk knows about one object's graphics.
struct UINode {
  UIDrawContext draw;
  bool blocksRaycasts = true;  // false under a transparency group that lets touches through
};

namespace detail {

// The object's rectangle, found by its exact type (nothing derives from UIRect): a compare of two
// type records, not a search of the class tree, so the walk can afford it on every object.
inline UIRect* RectOf(const SceneObject& object) {
  for (const auto& c : object.components()) {
    Component& component = *c;
    if (typeid(component) == typeid(UIRect)) return static_cast<UIRect*>(&component);
  }
  return nullptr;
}

// The UI components of objects without a rectangle (a UI root above its canvases, a game object
// holding a world-space canvas), looked up once per set of UI components like a rectangle's. Keyed
// by address, which is safe: whatever made a new object's parts differ from an old one's at that
// address made or destroyed a UI component, and that empties the cache.
struct RectlessParts {
  uint64_t generation = 0;
  std::unordered_map<const SceneObject*, UIParts> parts;
};

inline RectlessParts& Rectless() {
  static auto* cache = new RectlessParts();  // never destroyed, like the objects it describes
  return *cache;
}

// Called before a walk (never during one, so references it handed out stay good for the walk).
inline void ForgetStaleRectlessParts() {
  RectlessParts& cache = Rectless();
  if (cache.generation == UIRect::componentGeneration()) return;
  cache.parts.clear();
  cache.generation = UIRect::componentGeneration();
}

// An object's UI components: kept on its rectangle, or in the cache above for one without.
inline const UIParts& PartsOf(const SceneObject& object, UIRect* rect) {
  if (rect) return rect->parts();
  auto [it, fresh] = Rectless().parts.try_emplace(&object);
  if (fresh) {
    UIParts& p = it->second;
    for (const auto& c : object.components()) {
      if (auto* t = dynamic_cast<TransparencyGroup*>(c.get()); t && !p.group) p.group = t;
      if (auto* cv = dynamic_cast<Canvas*>(c.get())) p.canvases.push_back(cv);
      if (auto* g = dynamic_cast<Graphic*>(c.get())) p.graphics.push_back(g);
    }
  }
  return it->second;
}

inline bool HasEnabledCanvas(const UIParts& parts) {
  for (const Canvas* c : parts.canvases) {
    if (c->enabled()) return true;
  }
  return false;
}

inline TransparencyGroup* EnabledGroup(const UIParts& parts) {
  return parts.group && parts.group->enabled() ? parts.group : nullptr;
}

template <class Visit>
void WalkUIObject(SceneObject& object, const UIParts& parts, const UINode& node, Visit& visit) {
  for (Graphic* g : parts.graphics) {
    if (g->enabled()) visit(*g, node);
  }
  const ObjectId parentId = object.id();
  for (const auto& childPtr : object.children()) {
    SceneObject& child = *childPtr;
    if (!child.activeSelf()) continue;
    UIRect* rect = RectOf(child);
    const UIParts& childParts = PartsOf(child, rect);
    if (HasEnabledCanvas(childParts)) continue;  // it draws itself, in its own order
    UINode childNode = node;
    childNode.draw.rect = rect ? rect->Follow(node.draw.rect, parentId) : Rect{};
    childNode.draw.world = node.draw.world * child.transform().localMatrix();
    if (TransparencyGroup* group = EnabledGroup(childParts)) {
      childNode.draw.alpha *= group->alpha();
      childNode.blocksRaycasts = childNode.blocksRaycasts && group->blocksRaycasts();
    }
    WalkUIObject(child, childParts, childNode, visit);
  }
}

// The layout part of the walk alone: every rectangle follows its parent's, nothing else is worked out.
inline void LayOutUIObject(SceneObject& object, const Rect& rect) {
  const ObjectId parentId = object.id();
  for (const auto& childPtr : object.children()) {
    SceneObject& child = *childPtr;
    if (!child.activeSelf()) continue;
    UIRect* childRect = RectOf(child);
    if (HasEnabledCanvas(PartsOf(child, childRect))) continue;  // laid out by its own canvas
    LayOutUIObject(child, childRect ? childRect->Follow(rect, parentId) : Rect{});
  }
}

// The canvas's own rectangle, placed on the screen (or following its parent when not driven).
inline UIRect* PlaceCanvasRoot(Canvas& canvas) {
  ForgetStaleRectlessParts();
  canvas.PlaceRoot();
  UIRect* rect = RectOf(canvas.gameObject());
  if (rect && !rect->isDriven()) rect->FollowParent();
  return rect;
}

}  // namespace detail

// Calls visit(Graphic&, const UINode&) for every enabled graphic on an active object under the canvas
// (nested canvases excepted), in drawing order.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  SceneObject& root = canvas.gameObject();
  UIRect* rect = detail::PlaceCanvasRoot(canvas);
  UINode node;
  node.draw.rect = rect ? rect->rect() : Rect{};
  node.draw.world = root.transform().localToWorldMatrix();
  node.draw.flatten = !canvas.isWorldSpace();
  node.draw.pixelsPerUnit = node.draw.flatten ? canvas.rootCanvas()->scaleFactor() : 1.0f;
  // Groups above the canvas count too: a window with a canvas of its own still fades with its parent.
  for (const SceneObject* o = &root; o; o = o->parentObject()) {
    if (TransparencyGroup* g = detail::EnabledGroup(detail::PartsOf(*o, detail::RectOf(*o)))) {
      node.draw.alpha *= g->alpha();
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts();
    }
  }
  detail::WalkUIObject(root, detail::PartsOf(root, rect), node, visit);
}

// Brings the layout of the canvas's tree up to date (nested canvases lay out their own).
inline void LayOutCanvas(Canvas& canvas) {
  UIRect* rect = detail::PlaceCanvasRoot(canvas);
  detail::LayOutUIObject(canvas.gameObject(), rect ? rect->rect() : Rect{});
}

}  // namespace engine
