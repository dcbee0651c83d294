// The part of a picture that is not wholly clear, as a convex outline: the box of its coloured texels
// with its four corners cut off where they are clear, a texel to spare on every side (the filter blends
// each point with its neighbours). Whatever lies outside it samples nothing but clear texels, so drawing
// only inside it leaves the picture exactly as drawing the whole: fewer pixels blended, same result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace engine {

struct ImageOutline {
  // Texture coordinates (v = 0 at the top row), around the outline from the top edge's left end; cut
  // corners that are not cut repeat a point.
  std::array<glm::vec2, 8> corners;
  // Its share of the whole picture's area, 0..1.
  float area = 1.0f;

  // Of `width` x `height` RGBA pixels (first row at the top). None when the outline would leave out
  // less than kWorthLeavingOut of the picture (drawing the whole is then as cheap), or when every pixel
  // is clear.
  static std::optional<ImageOutline> Of(int width, int height, const uint8_t* rgba);
  static constexpr float kWorthLeavingOut = 0.05f;
};

}  // namespace engine
