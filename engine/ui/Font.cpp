// Font loading with stb_truetype, and glyph baking into shelf-packed atlas pages.
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/resources/ImageData.h"

#ifndef BRIGADE_DEFAULT_FONT
#define BRIGADE_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine {

struct Font::Impl {
  // stb keeps a pointer into this buffer instead of a copy, so the bytes must stay unchanged for
  // as long as info is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {
constexpr int kPadding = 1;  // between glyphs, so filtering never bleeds a neighbour in
}

int ClampFontPixels(float pixels) { return std::clamp(int(std::lround(pixels)), 4, 256); }

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::unique_ptr<Font> font(new Font());
  font->path_ = path;
  // The bytes reach their final home before stb is given their address. A file that could not be
  // opened gives an empty vector, which the test below catches before stb reads anything.
  font->impl_->bytes = std::move(bytes);
  const unsigned char* data = font->impl_->bytes.data();
  if (font->impl_->bytes.empty() || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
      !stbtt_InitFont(&font->impl_->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    Log::Error(fmt::format("Font: '{}' is missing or not a TrueType font; texts will not show", path));
    return nullptr;
  }
  return font;
}

Font* Font::Default() {
  // Runs once: a failed load is remembered as null too, so later calls neither retry nor log
  // again.
  static std::unique_ptr<Font> font = [] {
    auto f = Load(BRIGADE_DEFAULT_FONT);
    if (!f) Log::Error("Font: install the package fonts-dejavu-core for the game's default font");
    return f;
  }();
  return font.get();
}

FontMetrics Font::Metrics(int pixelSize) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(pixelSize));
  return {ascent * scale, descent * scale, gap * scale};
}

float Font::Kerning(int leftIndex, int rightIndex, int pixelSize) const {
  // Index 0 is the missing-glyph box, which has no kerning pairs.
  if (leftIndex == 0 || rightIndex == 0) return 0.0f;
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(pixelSize));
  return stbtt_GetGlyphKernAdvance(&impl_->info, leftIndex, rightIndex) * scale;
}

const Glyph& Font::GetGlyph(uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // Size in the high 32 bits, character in the low 32: 'A' (65) at 32 pixels gives 0x2000000041,
  // so each size is baked separately.
  const uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // References into an unordered_map survive rehashing, so a returned glyph stays good as others
  // are added. Glyphs with no bitmap are stored as well and not baked twice.
  Glyph& glyph = glyphs_[key];
  Bake(glyph, codepoint, pixelSize);
  return glyph;
}

// Fills shelves left to right, each as tall as its tallest glyph. With the cursor at x 1000, a
// glyph 30 wide needs 1031 > 1024, so a shelf 20 high starting at y 0 is closed and the next
// begins at y 21.
ImageData* Font::Reserve(int w, int h, glm::ivec2& at) {
  if (!pages_.empty() && cursor_.x + w + kPadding > kPageSize) {
    cursor_ = {0, cursor_.y + shelfHeight_ + kPadding};
    shelfHeight_ = 0;
  }
  // Tested after the shelf change, since moving down may be what runs off the page. Only the last
  // page is filled; room left on earlier ones is not revisited.
  if (pages_.empty() || cursor_.y + h + kPadding > kPageSize) {
    auto page = std::make_unique<ImageData>();
    page->name = fmt::format("font atlas {}", pages_.size());
    page->width = page->height = kPageSize;
    page->rgba.assign(size_t(kPageSize) * kPageSize * 4, 0);
    // White everywhere: the coverage is in alpha, and the vertex colour tints it.
    for (size_t i = 0; i < page->rgba.size(); i += 4) page->rgba[i] = page->rgba[i + 1] = page->rgba[i + 2] = 255;
    pages_.push_back(std::move(page));
    cursor_ = {0, 0};
    shelfHeight_ = 0;
  }
  at = cursor_;
  cursor_.x += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return pages_.back().get();
}

void Font::Bake(Glyph& glyph, uint32_t codepoint, int pixelSize) {
  const stbtt_fontinfo& info = impl_->info;
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
  // A character the font lacks shows the font's own missing-glyph box.
  glyph.index = stbtt_FindGlyphIndex(&info, int(codepoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, glyph.index, &advance, &bearing);
  // Set before the early return below, so a space still moves the pen though it has no bitmap.
  glyph.advance = advance * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph.index, scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;

  glm::ivec2 at;
  ImageData* page = Reserve(w, h, at);
  scratch_.assign(size_t(w) * h, 0);
  stbtt_MakeGlyphBitmap(&info, scratch_.data(), w, h, w, scale, scale, glyph.index);
  for (int row = 0; row < h; ++row) {
    // Four bytes a pixel, and only the fourth is written, leaving the white in place.
    uint8_t* dst = &page->rgba[(size_t(at.y + row) * kPageSize + at.x) * 4];
    for (int col = 0; col < w; ++col) dst[col * 4 + 3] = scratch_[size_t(row) * w + col];
  }
  page->version += 1;

  glyph.page = page;
  glyph.size = {float(w), float(h)};
  // A descender reaching 3 pixels below the baseline has y1 = 3, so its offset is -3.
  glyph.offset = {float(x0), float(-y1)};  // stb's boxes are y-down from the baseline
  glyph.uvMin = glm::vec2(at) / float(kPageSize);
  glyph.uvMax = glm::vec2(at + glm::ivec2(w, h)) / float(kPageSize);
}

}  // namespace engine
