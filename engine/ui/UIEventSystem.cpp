// Touch routing: raycasts through the screen canvases, the handler search, and the per-pointer press.
#include "engine/ui/UIEventSystem.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

// The pixel carried back into the element's own plane (moved, turned about z and scaled in x and y).
bool Hits(const Graphic& graphic, const UINode& node, glm::vec2 screen) {
  const glm::mat4& m = node.draw.world;
  const glm::mat2 linear{glm::vec2(m[0]), glm::vec2(m[1])};
  if (std::abs(glm::determinant(linear)) < 1e-12f) return false;  // scaled to nothing
  const glm::vec2 local = glm::inverse(linear) * (screen - glm::vec2(m[3]));
  return graphic.HitTest(local, node.draw);
}

PointerHandler* HandlerFor(Graphic* hit) {
  if (!hit) return nullptr;
  for (SceneObject* o = &hit->gameObject(); o; o = o->parentObject()) {
    for (const auto& c : o->components()) {
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->enabled()) return h;
    }
  }
  return nullptr;
}

// A handler that throws ends its own event, not the frame.
void Deliver(PointerHandler& handler, void (PointerHandler::*event)(const PointerEventData&),
             const PointerEventData& data, const char* name) {
  try {
    (handler.*event)(data);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{} of {} on {} failed: {}", name, handler.typeName(), handler.gameObject().path(), e.what()));
  } catch (...) {
    Log::Error(fmt::format("{} of {} on {} failed", name, handler.typeName(), handler.gameObject().path()));
  }
}

bool Live(PointerHandler* h) { return h && h->isActiveAndEnabled(); }

}  // namespace

UIEventSystem::UIEventSystem() { presses_.reserve(10); }

Graphic* UIEventSystem::Raycast(glm::vec2 screen) {
  Graphic* best = nullptr;
  int bestOrder = 0;
  const std::vector<Canvas*>& all = Canvas::All();
  for (size_t i = 0; i < all.size(); ++i) {
    Canvas* canvas = all[i];
    if (!canvas->isActiveAndEnabled() || canvas->isWorldSpace()) continue;
    // Among equal orders the canvas enabled later draws on top, so it may take over.
    if (best && canvas->sortingOrder() < bestOrder) continue;
    Graphic* hit = nullptr;
    WalkCanvas(*canvas, [&hit, screen](Graphic& g, const UINode& node) {
      if (g.raycastTarget() && node.blocksRaycasts && Hits(g, node, screen)) hit = &g;
    });
    if (hit) {
      best = hit;
      bestOrder = canvas->sortingOrder();
    }
  }
  return best;
}

PointerHandler* UIEventSystem::pressedHandler(int pointerId) const {
  for (const Press& p : presses_) {
    if (p.pointerId == pointerId) return p.handler.Get();
  }
  return nullptr;
}

UIEventSystem::Press* UIEventSystem::FindPress(int pointerId) {
  for (Press& p : presses_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

void UIEventSystem::Route(const PointerInput& input) {
  switch (input.phase) {
    case PointerPhase::Down: Down(input); break;
    case PointerPhase::Drag: Drag(input); break;
    case PointerPhase::Up: Up(input); break;
  }
}

void UIEventSystem::Down(const PointerInput& input) {
  // A down on a pointer still held means its up was lost: let the old press go without a click.
  for (size_t i = 0; i < presses_.size(); ++i) {
    if (presses_[i].pointerId == input.pointerId) {
      Release(i, input.position, false);
      break;
    }
  }
  PointerHandler* handler = HandlerFor(Raycast(input.position));
  if (!handler) return;
  Press press;
  press.pointerId = input.pointerId;
  press.handler = handler;
  press.data.position = input.position;
  press.data.pressPosition = input.position;
  press.data.pointerId = input.pointerId;
  presses_.push_back(press);
  Deliver(*handler, &PointerHandler::OnPointerDown, press.data, "OnPointerDown");
}

void UIEventSystem::Drag(const PointerInput& input) {
  Press* press = FindPress(input.pointerId);
  if (!press) return;
  press->data.delta = input.position - press->data.position;
  press->data.position = input.position;
  const PointerEventData data = press->data;  // handlers may start new presses and move this one
  PointerHandler* handler = press->handler.Get();
  if (Live(handler)) Deliver(*handler, &PointerHandler::OnDrag, data, "OnDrag");
}

void UIEventSystem::Up(const PointerInput& input) {
  for (size_t i = 0; i < presses_.size(); ++i) {
    if (presses_[i].pointerId == input.pointerId) {
      Release(i, input.position, true);
      return;
    }
  }
}

void UIEventSystem::Release(size_t pressIndex, glm::vec2 position, bool mayClick) {
  Press press = presses_[pressIndex];
  presses_.erase(presses_.begin() + std::ptrdiff_t(pressIndex));
  press.data.delta = position - press.data.position;
  press.data.position = position;
  PointerHandler* handler = press.handler.Get();
  if (!Live(handler)) return;
  // What is under the finger is judged before the up handler can change the screen.
  const bool over = mayClick && HandlerFor(Raycast(position)) == handler;
  Deliver(*handler, &PointerHandler::OnPointerUp, press.data, "OnPointerUp");
  handler = press.handler.Get();
  if (over && Live(handler)) Deliver(*handler, &PointerHandler::OnPointerClick, press.data, "OnPointerClick");
}

}  // namespace engine
