// Text layout: UTF-8 to glyphs, greedy line breaking at spaces, then each line placed by the alignment.
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i`; a broken byte shows as the replacement character.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  // At least one byte is consumed on every path, which is what lets the loop in DecodeChars
  // finish.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    // For example E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the
    // third.
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so E2 followed by 'A' yields the replacement character
    // and then a normal 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Both helpers depend on TextAnchor being numbered row by row, three to a row: value 5 gives
// column 2 and row 1, the right of the middle row.
int Column(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void TextLayout::Clear() {
  spans_.clear();
  chars_.clear();
  lines_.clear();
  glyphs_.clear();
  preferred_ = glm::vec2(0.0f);
}

void TextLayout::DecodeChars(std::string_view text, const TextStyle& style, Font& font) {
  chars_.clear();
  if (style.richText) {
    ParseRichText(text, spans_);
  } else {
    spans_.assign(1, RichTextSpan{0, text.size(), false, {}});
  }
  for (const RichTextSpan& span : spans_) {
    const std::string_view part = text.substr(span.begin, span.length);
    for (size_t i = 0; i < part.size();) {
      const uint32_t cp = NextCodepoint(part, i);
      // Dropping the carriage return makes CR LF count as a single line break.
      if (cp == '\r') continue;
      Char c{cp, nullptr, span.hasColor, span.color};
      // A newline keeps a null glyph, so the ranges handed to Measure and to the placing loop must
      // never include one.
      if (cp != '\n') c.glyph = &font.GetGlyph(cp, style.bakePixels);
      chars_.push_back(c);
    }
  }
}

// Kerning is added only between neighbours inside the range, so the first character of a line is
// not shifted by whatever ended the line before.
float TextLayout::Measure(size_t begin, size_t end, float scale, Font& font, int bake, bool trimSpaces) const {
  while (trimSpaces && end > begin && chars_[end - 1].codepoint == ' ') --end;
  float width = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) width += font.Kerning(chars_[i - 1].glyph->index, chars_[i].glyph->index, bake) * scale;
    width += chars_[i].glyph->advance * scale;
  }
  return width;
}

void TextLayout::BreakLines(float maxWidth, bool wrap, float scale, Font& font, int bake) {
  lines_.clear();
  if (chars_.empty()) return;
  // The small slack keeps rounding from wrapping a line that fits its rectangle exactly.
  const float limit = maxWidth + 0.01f;
  size_t start = 0;
  // SIZE_MAX means the current line has no space to break at.
  size_t lastSpace = SIZE_MAX;
  float width = 0.0f;  // pen advance from `start` to the current character
  for (size_t i = 0; i < chars_.size(); ++i) {
    const Char& c = chars_[i];
    if (c.codepoint == '\n') {
      // The newline belongs to neither line. A text ending in one still gets an empty last line
      // from the push after the loop.
      lines_.push_back({start, i, 0.0f});
      start = i + 1;
      lastSpace = SIZE_MAX;
      width = 0.0f;
      continue;
    }
    float step = c.glyph->advance * scale;
    if (i > start) step += font.Kerning(chars_[i - 1].glyph->index, c.glyph->index, bake) * scale;
    // A space may hang past the edge; anything else breaks the line before it.
    if (wrap && c.codepoint != ' ' && i > start && width + step > limit) {
      // With advances of 10, no kerning and a width of 45, "ab cd" overflows at 'd' (40 + 10). The
      // line becomes "ab", the space is dropped, and the next line starts at 'c' with width 10
      // before 'd' is added.
      if (lastSpace != SIZE_MAX) {
        lines_.push_back({start, lastSpace, 0.0f});
        start = lastSpace + 1;
      } else {
        // A word with no space before it is split in front of this character. The i > start test
        // guarantees each such line at least one character, even in a rectangle narrower than a
        // glyph.
        lines_.push_back({start, i, 0.0f});
        start = i;
      }
      lastSpace = SIZE_MAX;
      width = Measure(start, i, scale, font, bake, false);
      // The step is worked out again because the character may now open the line, where it takes
      // no kerning.
      step = c.glyph->advance * scale;
      if (i > start) step += font.Kerning(chars_[i - 1].glyph->index, c.glyph->index, bake) * scale;
    }
    if (c.codepoint == ' ') lastSpace = i;
    width += step;
  }
  lines_.push_back({start, chars_.size(), 0.0f});
  // Trailing spaces are left out of the width, so spaces hanging past the edge do not push centred
  // or right-aligned lines aside.
  for (Line& line : lines_) line.width = Measure(line.begin, line.end, scale, font, bake, true);
}

// The order matters: breaking needs the decoded glyphs, and placing needs every line's width and
// the line count.
void TextLayout::Build(std::string_view text, const TextStyle& style, const Rect& rect, Font& font) {
  glyphs_.clear();
  DecodeChars(text, style, font);
  const int bake = style.bakePixels;
  // Font metrics are in baked pixels and this turns them into layout units, 0.5 for size 14 baked
  // at 28. bakePixels must not be zero.
  const float scale = style.fontSize / float(bake);
  BreakLines(rect.size.x, style.wrap == HorizontalWrap::Wrap, scale, font, bake);

  const FontMetrics m = font.Metrics(bake);
  const float ascent = m.ascent * scale, descent = m.descent * scale;
  const float lineHeight = m.lineHeight() * scale * style.lineSpacing;
  const int n = int(lines_.size());
  // Descent is negative below the baseline, and line spacing counts only between lines. Ascent 12,
  // descent -3 and line height 18 give three lines a block of 15 + 36 = 51.
  const float block = n > 0 ? ascent - descent + float(n - 1) * lineHeight : 0.0f;
  preferred_ = {0.0f, block};
  for (const Line& line : lines_) preferred_.x = std::max(preferred_.x, line.width);

  // The first line's baseline, with y upward. For that block of 51 in a rectangle from 0 to 100 it
  // is 88 for upper, 63.5 for middle and 39 for lower, where the last baseline lands at 3 and its
  // descent touches 0.
  float baseline = 0.0f;
  switch (Row(style.alignment)) {
    case 0: baseline = rect.max().y - ascent; break;
    case 1: baseline = rect.center().y + block * 0.5f - ascent; break;
    default: baseline = rect.min.y - descent + float(n - 1) * lineHeight; break;
  }
  for (const Line& line : lines_) {
    float pen = rect.min.x;
    if (Column(style.alignment) == 1) pen = rect.center().x - line.width * 0.5f;
    if (Column(style.alignment) == 2) pen = rect.max().x - line.width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const Glyph& g = *chars_[i].glyph;
      // The same kerning as in Measure, so the drawn line is as wide as the width used to align
      // it.
      if (i > line.begin) pen += font.Kerning(chars_[i - 1].glyph->index, g.index, bake) * scale;
      // A glyph without a page gets no quad but still moves the pen.
      if (g.page) {
        LaidGlyph out;
        out.min = {pen + g.offset.x * scale, baseline + g.offset.y * scale};
        out.max = out.min + g.size * scale;
        out.uvMin = g.uvMin;
        out.uvMax = g.uvMax;
        out.page = g.page;
        out.hasColor = chars_[i].hasColor;
        out.color = chars_[i].color;
        glyphs_.push_back(out);
      }
      pen += g.advance * scale;
    }
    baseline -= lineHeight;
  }
}

}  // namespace engine
