// A TrueType font baked on demand, glyph by glyph and size by size, into atlas pages the renderer uploads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ImageData;

// Measures are baked pixels, y upward from the baseline.
struct Glyph {
  const ImageData* page = nullptr;  // null when there is nothing to draw (a space)
  glm::vec2 uvMin{0.0f};            // top-left of the glyph in its page
  glm::vec2 uvMax{0.0f};
  glm::vec2 offset{0.0f};           // bottom-left of the bitmap from the pen position
  glm::vec2 size{0.0f};
  float advance = 0.0f;
  int index = 0;                    // the font's glyph index, for kerning
};

struct FontMetrics {
  float ascent = 0.0f;   // above the baseline
  float descent = 0.0f;  // below it, negative
  float lineGap = 0.0f;
  float lineHeight() const { return ascent - descent + lineGap; }
};

class Font {
 public:
  // Pages are square and never resized, so texture coordinates handed out stay valid; a page
  // that gains glyphs raises its version for the renderer to upload it again.
  static constexpr int kPageSize = 1024;

  // The game's font (DejaVu Sans); null, with one error logged, when its file is missing.
  static Font* Default();
  // Null, with an error naming the file, when it cannot be read as a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  ~Font();

  // Pixel sizes are pixels per em, kept to 4..256.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
  FontMetrics Metrics(int pixelSize) const;
  float Kerning(int leftIndex, int rightIndex, int pixelSize) const;
  const std::vector<std::unique_ptr<ImageData>>& pages() const { return pages_; }
  const std::string& path() const { return path_; }

 private:
  struct Impl;
  Font();
  void Bake(Glyph& glyph, uint32_t codepoint, int pixelSize);
  // A spot for a w x h bitmap; opens a new page when the current one is full.
  ImageData* Reserve(int w, int h, glm::ivec2& at);

  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<std::unique_ptr<ImageData>> pages_;
  glm::ivec2 cursor_{0};
  int shelfHeight_ = 0;
  std::vector<unsigned char> scratch_;
};

int ClampFontPixels(float pixels);

}  // namespace engine
