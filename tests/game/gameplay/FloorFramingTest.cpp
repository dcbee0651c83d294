// The floor's fit on its own: every point lands inside the box it is fitted to and fills it along one
// axis and sits about the screen's middle along the other, for boxes and turns of several shapes; the
// free boxes keep clear of what the screen shows.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Transform.h"
#include "game/gameplay/FloorFraming.h"

namespace {

// A floor's box seen from in front, wide and low.
constexpr std::array<glm::vec3, 8> kFloor = {glm::vec3{-8, 0, -17.5}, {8, 0, -17.5}, {-8, 3, -17.5}, {8, 3, -17.5},
                                             glm::vec3{-8, 0, -16.5}, {8, 0, -16.5}, {-8, 3, -16.5}, {8, 3, -16.5}};

TEST(FloorFraming, EveryPointLandsInTheBoxAndFillsItAcrossOneAxis) {
  struct Case {
    glm::vec3 euler;
    float tanHalf;
    glm::vec2 screen;
    engine::Rect box;
  };
  const Case cases[] = {
      {{10, 180, 0}, 0.32f, {1080, 1920}, {{27, 27}, {1026, 1100}}},   // a phone, the free part under the buttons
      {{0, 180, 0}, 0.5f, {1536, 2048}, {{30, 30}, {1476, 1150}}},     // a tablet, looking level
      {{20, 180, 0}, 0.25f, {1080, 2400}, {{300, 900}, {600, 500}}},   // a box off the middle of the screen
      {{-5, 170, 0}, 0.4f, {720, 1280}, {{0, 0}, {720, 60}}},          // a letterbox: the height binds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "x" << c.screen.y << " pitch " << c.euler.x);
    const FloorFraming::View view{engine::Transform::EulerToQuat(c.euler), c.tanHalf, c.screen};
    const auto at = FloorFraming::Fit(kFloor, view, c.box);
    ASSERT_TRUE(at.has_value());
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const glm::vec3& p : kFloor) {
      const glm::vec3 s = FloorFraming::Project(p, *at, view);
      EXPECT_GT(s.z, 0.0f);
      lo = glm::min(lo, glm::vec2(s));
      hi = glm::max(hi, glm::vec2(s));
    }
    EXPECT_GE(lo.x, c.box.min.x - 0.5f);
    EXPECT_GE(lo.y, c.box.min.y - 0.5f);
    EXPECT_LE(hi.x, c.box.max().x + 0.5f);
    EXPECT_LE(hi.y, c.box.max().y + 0.5f);
    const glm::vec2 slack = glm::min(lo - c.box.min, c.box.max() - hi);
    EXPECT_LT(std::min(slack.x, slack.y), 0.5f) << "as large as the box lets it be";
    // With room to spare the floor sits about the screen's middle, or against the box's edge nearest it.
    const glm::vec2 centre = 0.5f * (lo + hi), middle = 0.5f * c.screen;
    for (int a = 0; a < 2; ++a) {
      const bool held = std::abs(centre[a] - middle[a]) < 0.02f * c.screen[a] ||
                        std::abs(lo[a] - c.box.min[a]) < 1.0f || std::abs(hi[a] - c.box.max()[a]) < 1.0f;
      EXPECT_TRUE(held) << "axis " << a << " centre " << centre[a];
    }
  }
}

TEST(FloorFraming, FreeBoxesKeepClearOfCoveredPartsAndTheBestShowsTheFloorLargest) {
  const glm::vec2 screen{1080, 1920};
  // Counters along the top and a column of buttons down the right edge.
  const std::array<engine::Rect, 2> covered = {engine::Rect{{0, 1780}, {1080, 140}}, engine::Rect{{910, 1150}, {170, 630}}};
  const auto boxes = FloorFraming::FreeBoxes(screen, covered, 10.0f);
  ASSERT_FALSE(boxes.empty());
  for (const engine::Rect& b : boxes) {
    for (const engine::Rect& c : covered) {
      EXPECT_FALSE(b.min.x < c.max().x && c.min.x < b.max().x && b.min.y < c.max().y && c.min.y < b.max().y);
    }
  }
  const FloorFraming::View view{engine::Transform::EulerToQuat({10, 180, 0}), 0.32f, screen};
  const auto at = FloorFraming::FitFree(kFloor, view, covered, 10.0f);
  ASSERT_TRUE(at.has_value());
  // A wide floor goes under the buttons, across the whole width.
  float left = 1e9f, right = -1e9f, top = -1e9f;
  for (const glm::vec3& p : kFloor) {
    const glm::vec3 s = FloorFraming::Project(p, *at, view);
    left = std::min(left, s.x);
    right = std::max(right, s.x);
    top = std::max(top, s.y);
  }
  EXPECT_LT(left, 20.0f);
  EXPECT_GT(right, 1060.0f);
  EXPECT_LE(top, 1150.0f);
  EXPECT_FALSE(FloorFraming::FitFree(kFloor, view, std::array{engine::Rect{{0, 0}, screen}}, 0.0f).has_value())
      << "nothing free, no fit";
}

}  // namespace
