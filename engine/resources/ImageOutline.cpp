// Row by row: the coloured span of each row, widened by a texel and merged with its neighbours' spans,
// then the box around them and the largest corner cuts at 45 degrees (in texels) that keep every span inside.
#include "engine/resources/ImageOutline.h"

#include <algorithm>
#include <vector>

namespace engine {

std::optional<ImageOutline> ImageOutline::Of(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || rgba == nullptr) return std::nullopt;
  // [first, last] coloured texel of each row; first > last for a clear row.
  std::vector<int> first(size_t(height), width), last(size_t(height), -1);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
    int x = 0;
    while (x < width && row[x * 4 + 3] == 0) ++x;
    if (x == width) continue;
    int r = width - 1;
    while (row[r * 4 + 3] == 0) --r;
    first[size_t(y)] = x;
    last[size_t(y)] = r;
  }
  // Texel squares [lo, hi) x [y, y + 1] that a filtered sample with any colour in it can fall in: the
  // row's own span and its neighbours', a texel wider each way.
  std::vector<int> lo(size_t(height), width), hi(size_t(height), 0);
  int top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int n = std::max(0, y - 1); n <= std::min(height - 1, y + 1); ++n) {
      if (first[size_t(n)] > last[size_t(n)]) continue;
      lo[size_t(y)] = std::min(lo[size_t(y)], std::max(0, first[size_t(n)] - 1));
      hi[size_t(y)] = std::max(hi[size_t(y)], std::min(width, last[size_t(n)] + 2));
    }
    if (lo[size_t(y)] < hi[size_t(y)]) {
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (bottom < 0) return std::nullopt;

  // The box, then per corner the largest cut x + y < c (measured from that corner) no square crosses.
  const int y0 = top, y1 = bottom + 1;
  int x0 = width, x1 = 0;
  for (int y = y0; y < y1; ++y) {
    if (lo[size_t(y)] >= hi[size_t(y)]) continue;
    x0 = std::min(x0, lo[size_t(y)]);
    x1 = std::max(x1, hi[size_t(y)]);
  }
  const int w = x1 - x0, h = y1 - y0;
  int tl = w + h, tr = w + h, bl = w + h, br = w + h;
  for (int y = y0; y < y1; ++y) {
    if (lo[size_t(y)] >= hi[size_t(y)]) continue;
    const int left = lo[size_t(y)] - x0, right = x1 - hi[size_t(y)];
    tl = std::min(tl, left + (y - y0));
    tr = std::min(tr, right + (y - y0));
    bl = std::min(bl, left + (y1 - y - 1));
    br = std::min(br, right + (y1 - y - 1));
  }
  // Two cuts along one edge must not pass each other; a smaller cut keeps more, so it is always safe.
  auto fit = [](int& a, int& b, int edge) {
    if (a + b <= edge) return;
    const int total = a + b;
    a = a * edge / total;
    b = edge - a;
  };
  tl = std::min(tl, std::min(w, h));
  tr = std::min(tr, std::min(w, h));
  bl = std::min(bl, std::min(w, h));
  br = std::min(br, std::min(w, h));
  fit(tl, tr, w);
  fit(bl, br, w);
  fit(tl, bl, h);
  fit(tr, br, h);

  ImageOutline outline;
  const float kept = float(w) * float(h) - 0.5f * float(tl * tl + tr * tr + bl * bl + br * br);
  outline.area = kept / (float(width) * float(height));
  if (outline.area > 1.0f - kWorthLeavingOut) return std::nullopt;
  const glm::vec2 texel(1.0f / float(width), 1.0f / float(height));
  const glm::ivec2 points[8] = {{x0 + tl, y0}, {x1 - tr, y0}, {x1, y0 + tr}, {x1, y1 - br},
                                {x1 - br, y1}, {x0 + bl, y1}, {x0, y1 - bl}, {x0, y0 + tl}};
  for (int i = 0; i < 8; ++i) outline.corners[size_t(i)] = glm::vec2(points[i]) * texel;
  return outline;
}

}  // namespace engine
