// Laying a UI text out in its rectangle: rich-text colours, line breaks, word wrap and alignment.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;
struct Glyph;
struct ImageData;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Wrap breaks lines at spaces (inside a word when it alone is too wide); Overflow runs past the edge.
enum class HorizontalWrap { Wrap, Overflow };

struct TextStyle {
  float fontSize = 14.0f;  // canvas units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap wrap = HorizontalWrap::Wrap;
  float lineSpacing = 1.0f;
  bool richText = true;
  int bakePixels = 14;     // the size the glyphs are rasterised at (font size in output pixels)
};

// One glyph quad in the text's own space.
struct LaidGlyph {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // top-left and bottom-right in the page
  const ImageData* page = nullptr;
  bool hasColor = false;  // false: the text's own colour
  Color color;
};

class TextLayout {
 public:
  // Buffers are kept between builds.
  void Build(std::string_view text, const TextStyle& style, const Rect& rect, Font& font);
  void Clear();

  const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
  int lineCount() const { return int(lines_.size()); }
  // Widest line and the height of all lines, in canvas units.
  glm::vec2 preferredSize() const { return preferred_; }

 private:
  struct Char {
    uint32_t codepoint = 0;
    const Glyph* glyph = nullptr;
    bool hasColor = false;
    Color color;
  };
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0.0f;
  };
  void DecodeChars(std::string_view text, const TextStyle& style, Font& font);
  void BreakLines(float maxWidth, bool wrap, float scale, Font& font, int bake);
  // Pen advance over [begin, end), kerning included; aligned widths leave trailing spaces out.
  float Measure(size_t begin, size_t end, float scale, Font& font, int bake, bool trimSpaces) const;

  std::vector<RichTextSpan> spans_;
  std::vector<Char> chars_;
  std::vector<Line> lines_;
  std::vector<LaidGlyph> glyphs_;
  glm::vec2 preferred_{0.0f};
};

}  // namespace engine
