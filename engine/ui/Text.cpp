// Text drawing: the cached layout turned into glyph quads with the text's colour and its groups' opacity.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Text::SetText(std::string text) {
  // Setting the same string again keeps the cached layout, so callers may do it every frame; the
  // other setters mark the layout dirty even when the value is unchanged.
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Text::SetFontSize(int size) {
  fontSize_ = std::max(size, 1);
  dirty_ = true;
}

void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  dirty_ = true;
}

void Text::SetHorizontalOverflow(HorizontalWrap w) {
  wrap_ = w;
  dirty_ = true;
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  dirty_ = true;
}

void Text::SetSupportRichText(bool on) {
  richText_ = on;
  dirty_ = true;
}

// Without a font this returns false and leaves dirty_ as it was, so a pending change is still laid
// out by a later call.
bool Text::EnsureLayout(const Rect& rect, int bakePixels) {
  Font* font = Font::Default();
  if (!font) return false;
  if (!dirty_ && rect == laidRect_ && bakePixels == laidBake_) return true;
  TextStyle style;
  style.fontSize = float(fontSize_);
  style.alignment = alignment_;
  style.wrap = wrap_;
  style.lineSpacing = lineSpacing_;
  style.richText = richText_;
  style.bakePixels = bakePixels;
  layout_.Build(text_, style, rect, *font);
  dirty_ = false;
  laidRect_ = rect;
  laidBake_ = bakePixels;
  return true;
}

int Text::lineCount() {
  // laidBake_ stays 0 until the first successful layout. A rectangle resized since then does not
  // count here; the next draw picks it up.
  if (laidBake_ == 0 || dirty_) {
    // At the scale it was last drawn at, so a measure taken between draws is the one the next draw lays out.
    const auto* rect = gameObject().GetComponent<UIRect>();
    // Font size 14 last drawn at 2 pixels per unit asks for 28 pixels, before clamping.
    EnsureLayout(rect ? rect->rect() : Rect{}, ClampFontPixels(float(fontSize_) * laidPixelsPerUnit_));
  }
  return layout_.lineCount();
}

glm::vec2 Text::preferredSize() {
  // Called only to refresh a stale layout; the count is dropped.
  lineCount();
  return layout_.preferredSize();
}

void Text::Populate(UIMesh& out, const UIDrawContext& ctx) {
  if (text_.empty()) return;
  laidPixelsPerUnit_ = ctx.pixelsPerUnit;
  if (!EnsureLayout(ctx.rect, ClampFontPixels(float(fontSize_) * ctx.pixelsPerUnit))) return;
  const Color base = VertexColor(color(), ctx.alpha);
  for (const LaidGlyph& g : layout_.glyphs()) {
    // A tag's colour replaces the text's own rather than tinting it, but still fades with the
    // groups.
    const Color c = g.hasColor ? VertexColor(g.color, ctx.alpha) : base;
    const glm::vec2 corners[4] = {{g.min.x, g.min.y}, {g.max.x, g.min.y}, {g.max.x, g.max.y}, {g.min.x, g.max.y}};
    // Corners run y upward while v grows downward, so the bottom corners take uvMax.y.
    const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
    AddLocalQuad(out, ctx, corners, uvs, c, g.page);
  }
}

}  // namespace engine
