// The outline of a picture's coloured part: whatever a filtered sample with colour in it can touch lies
// inside it, it leaves out what is clear, and pictures with nothing to leave out have none.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/resources/ImageOutline.h"

namespace {

using engine::ImageOutline;

// A picture whose texel (x, y) is coloured where `coloured` says so, clear elsewhere.
std::vector<uint8_t> Picture(int w, int h, const std::function<bool(int, int)>& coloured) {
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!coloured(x, y)) continue;
      uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = 200, p[1] = 100, p[2] = 50, p[3] = uint8_t(1 + (x * 7 + y * 3) % 255);
    }
  }
  return rgba;
}

// Whether the point (texture coordinates) is inside the convex outline or on its edge.
bool Inside(const ImageOutline& o, glm::vec2 p) {
  float sign = 0.0f;
  for (size_t i = 0; i < 8; ++i) {
    const glm::vec2 a = o.corners[i], b = o.corners[(i + 1) % 8];
    if (a == b) continue;
    const glm::vec2 e = b - a, d = p - a;
    const float cross = e.x * d.y - e.y * d.x;
    if (std::abs(cross) < 1e-6f) continue;
    if (sign == 0.0f) sign = cross;
    if ((cross > 0.0f) != (sign > 0.0f)) return false;
  }
  return true;
}

// Every point a bilinear sample can take a coloured texel from: the coloured texel's square grown by a
// texel on every side. Its corners inside the convex outline put all of it inside.
void ExpectCovers(const ImageOutline& o, int w, int h, const std::vector<uint8_t>& rgba, const std::string& name) {
  int misses = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] == 0) continue;
      for (int cy : {y - 1, y + 2}) {
        for (int cx : {x - 1, x + 2}) {
          const glm::vec2 corner(float(std::clamp(cx, 0, w)) / float(w), float(std::clamp(cy, 0, h)) / float(h));
          misses += !Inside(o, corner);
        }
      }
    }
  }
  EXPECT_EQ(misses, 0) << name;
}

TEST(ImageOutlineTest, CoversEveryColouredTexelAndLeavesOutTheClearCorners) {
  struct Case {
    std::string name;
    int w, h;
    std::function<bool(int, int)> coloured;
    float maxArea;  // the outline's share of the picture is at most this
  };
  const std::vector<Case> cases = {
      {"a disc: its four corners cut", 64, 64,
       [](int x, int y) { return std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f) < 28.0f; }, 0.78f},
      {"a pill, wide", 120, 40,
       [](int x, int y) {
         const float cx = std::clamp(x + 0.5f, 22.0f, 98.0f);
         return std::hypot(x + 0.5f - cx, y + 0.5f - 20.0f) < 18.0f;
       },
       0.9f},
      {"one texel at the top-left corner", 32, 32, [](int x, int y) { return x == 0 && y == 0; }, 0.01f},
      {"a triangle pointing down: the cuts along the top meet", 40, 40,
       [](int x, int y) { return std::abs(x + 0.5f - 20.0f) < 20.0f - float(y) / 2.0f && y < 40; }, 0.95f},
      {"a hand-like blob off to one side", 80, 100,
       [](int x, int y) { return (x - 45) * (x - 45) / 400.0f + (y - 60) * (y - 60) / 900.0f < 1.0f || (x > 40 && x < 50 && y > 5 && y < 40); },
       0.6f},
  };
  for (const Case& c : cases) {
    const auto rgba = Picture(c.w, c.h, c.coloured);
    const auto outline = ImageOutline::Of(c.w, c.h, rgba.data());
    ASSERT_TRUE(outline) << c.name;
    EXPECT_LE(outline->area, c.maxArea) << c.name;
    for (const glm::vec2 p : outline->corners) {
      EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) << c.name;
    }
    ExpectCovers(*outline, c.w, c.h, rgba, c.name);
  }
}

TEST(ImageOutlineTest, RandomBlobsAreAlwaysCovered) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    const int w = 8 + int(random() % 90), h = 8 + int(random() % 90);
    std::vector<glm::vec3> blobs;
    for (int i = 0; i < 1 + int(random() % 4); ++i) {
      blobs.push_back({float(random() % unsigned(w)), float(random() % unsigned(h)), 1.0f + float(random() % 20)});
    }
    const auto rgba = Picture(w, h, [&](int x, int y) {
      for (const glm::vec3& b : blobs) {
        if (std::hypot(x - b.x, y - b.y) < b.z) return true;
      }
      return false;
    });
    if (const auto outline = ImageOutline::Of(w, h, rgba.data())) {
      EXPECT_LE(outline->area, 1.0f - ImageOutline::kWorthLeavingOut);
      ExpectCovers(*outline, w, h, rgba, "round " + std::to_string(round));
    }
  }
}

TEST(ImageOutlineTest, PicturesWithNothingToLeaveOutHaveNone) {
  const auto opaque = Picture(40, 20, [](int, int) { return true; });
  EXPECT_FALSE(ImageOutline::Of(40, 20, opaque.data())) << "wholly coloured";
  const auto clear = Picture(40, 20, [](int, int) { return false; });
  EXPECT_FALSE(ImageOutline::Of(40, 20, clear.data())) << "wholly clear: drawn whole, as before";
  // A clear frame one texel wide: the filter's spare texel takes it back.
  const auto framed = Picture(40, 20, [](int x, int y) { return x > 0 && y > 0 && x < 39 && y < 19; });
  EXPECT_FALSE(ImageOutline::Of(40, 20, framed.data()));
  EXPECT_FALSE(ImageOutline::Of(0, 0, nullptr));
}

}  // namespace
