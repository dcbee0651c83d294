// Safe-area anchors.
#include "game/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"

// Turns the screen's pixel insets into anchor fractions, doing nothing while size and insets match
// the last applied ones.
void SafeArea::Apply() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const engine::ScreenInsets& in = engine::Screen::safeInsets();
  if (w == width_ && h == height_ && in == insets_) return;
  auto* rect = gameObject().GetComponent<engine::UIRect>();
  // Leaves before the cache is written, so the next LateUpdate tries again.
  if (rect == nullptr || w <= 0 || h <= 0) return;
  width_ = w;
  height_ = h;
  insets_ = in;
  const float fw = float(w), fh = float(h);
  // Insets larger than half the screen would turn the rectangle inside out.
  const glm::vec2 lo{std::clamp(float(in.left) / fw, 0.0f, 0.5f), std::clamp(float(in.bottom) / fh, 0.0f, 0.5f)};
  // A top inset of 100 on a 2000-pixel height gives an upper anchor of 0.95.
  const glm::vec2 hi{1.0f - std::clamp(float(in.right) / fw, 0.0f, 0.5f), 1.0f - std::clamp(float(in.top) / fh, 0.0f, 0.5f)};
  rect->SetAnchors(lo, hi);
  // Zero size and offset make the rectangle fill its anchors exactly.
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
}
