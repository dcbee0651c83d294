// A UI text: DejaVu Sans at a font size, aligned in its rectangle, wrapped, with <color=#...> markup.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Laid out again only when its text, style, rectangle or screen scale change; steady frames
// re-emit the cached glyph quads. Texts let touches through unless raycastTarget is set.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalWrap horizontalOverflow() const { return wrap_; }
  void SetHorizontalOverflow(HorizontalWrap w);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);

  // The layout of the last draw, or of a fresh one in the current rectangle when never drawn or changed
  // since (at the scale of the last draw).
  int lineCount();
  glm::vec2 preferredSize();
  const TextLayout& layout() const { return layout_; }

  void Populate(UIMesh& out, const UIDrawContext& ctx) override;

 private:
  // True when the layout could be made (the font is there).
  bool EnsureLayout(const Rect& rect, int bakePixels);

  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap wrap_ = HorizontalWrap::Wrap;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;

  TextLayout layout_;
  bool dirty_ = true;
  Rect laidRect_;
  int laidBake_ = 0;
  float laidPixelsPerUnit_ = 1.0f;
};

}  // namespace engine
