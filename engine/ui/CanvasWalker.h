// Walking a canvas's tree in drawing order: layout brought up to date, transforms, opacity and raycast blocking.
#pragma once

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

template <class Visit>
void WalkUIObject(SceneObject& object, const UINode& node, Visit& visit) {
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) visit(*g, node);
  }
  const ObjectId parentId = object.id();
  for (const auto& childPtr : object.children()) {
    SceneObject& child = *childPtr;
    if (!child.activeSelf()) continue;
    UIRect* rect = nullptr;
    TransparencyGroup* group = nullptr;
    bool ownCanvas = false;
    for (const auto& c : child.components()) {
      Component* p = c.get();
      if (!rect) {
        if (auto* r = dynamic_cast<UIRect*>(p)) {
          rect = r;
          continue;
        }
      }
      if (auto* g = dynamic_cast<TransparencyGroup*>(p)) {
        if (!group && g->enabled()) group = g;
      } else if (auto* cv = dynamic_cast<Canvas*>(p)) {
        ownCanvas = ownCanvas || cv->enabled();
      }
    }
    if (ownCanvas) continue;  // it draws itself, in its own order
    UINode childNode = node;
    childNode.draw.rect = rect ? rect->Follow(node.draw.rect, parentId) : Rect{};
    childNode.draw.world = node.draw.world * child.transform().localMatrix();
    if (group) {
      childNode.draw.alpha *= group->alpha();
      childNode.blocksRaycasts = childNode.blocksRaycasts && group->blocksRaycasts();
    }
    WalkUIObject(child, childNode, visit);
  }
}

}  // namespace detail

// Calls visit(Graphic&, const UINode&) for every enabled graphic on an active object under the canvas
// (nested canvases excepted), in drawing order.
template <class Visit>
void WalkCanvas(Canvas& canvas, Visit&& visit) {
  canvas.PlaceRoot();
  SceneObject& root = canvas.gameObject();
  UINode node;
  UIRect* rect = root.GetComponent<UIRect>();
  if (rect && !rect->isDriven()) rect->FollowParent();
  node.draw.rect = rect ? rect->rect() : Rect{};
  node.draw.world = root.transform().localToWorldMatrix();
  node.draw.flatten = !canvas.isWorldSpace();
  node.draw.pixelsPerUnit = node.draw.flatten ? canvas.rootCanvas()->scaleFactor() : 1.0f;
  // Groups above the canvas count too: a window with a canvas of its own still fades with its parent.
  for (const SceneObject* o = &root; o; o = o->parentObject()) {
    if (auto* g = o->GetComponent<TransparencyGroup>(); g && g->enabled()) {
      node.draw.alpha *= g->alpha();
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts();
    }
  }
  detail::WalkUIObject(root, node, visit);
}

}  // namespace engine
