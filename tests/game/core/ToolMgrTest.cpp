// Shared helpers: random choice, delayed calls, rotation and curve maths, integer lerp, colours, time text.
#include "game/core/ToolMgr.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "tests/game/core/SceneFixture.h"

namespace spine_test {
namespace {

using engine::LogLevel;

// Compares each component with a small tolerance, since sines, cosines and curve weights rarely
// come out exact in floats.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

using ToolMgrTest = SceneTest;

// The fixed seed makes the draws repeatable. With 3000 draws over -1, 0 and 1 about 1000 of each
// are expected, so the floor of 800 catches an end value that is drawn too rarely. Range, unlike
// RangeWithMax, leaves out its upper bound.
TEST_F(ToolMgrTest, RangeWithMaxIncludesBothEnds) {
  engine::Random::Seed(11);
  ToolMgr& tools = ToolMgr::Instance();
  for (int i = 0; i < 200; ++i) EXPECT_EQ(tools.RangeWithMax(3, 3), 3);
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[tools.RangeWithMax(-1, 1)];
  EXPECT_EQ(seen.size(), 3u);
  for (auto [value, count] : seen) {
    EXPECT_GE(value, -1);
    EXPECT_LE(value, 1);
    EXPECT_GT(count, 800) << value;
  }
  for (int i = 0; i < 200; ++i) EXPECT_LT(tools.Range(0, 2), 2);
}

TEST_F(ToolMgrTest, RandomWithWeightChoosesByWeightAndReportsBadInput) {
  engine::Random::Seed(5);
  ToolMgr& tools = ToolMgr::Instance();
  {
    engine::LogCapture log;
    EXPECT_EQ(tools.RandomWithWeight<int>({}, {1}), std::nullopt);
    EXPECT_TRUE(log.Has(LogLevel::Error, "getrandom list is null"));
  }
  {
    engine::LogCapture log;
    EXPECT_EQ(tools.RandomWithWeight<int>({7}, {}), 7);  // one element needs no weights
    EXPECT_EQ(log.entries().size(), 0u);
  }
  {
    engine::LogCapture log;
    // With three elements and two weights the choice falls back to the first element and logs an
    // error, so the caller still gets a usable value.
    EXPECT_EQ(tools.RandomWithWeight<int>({4, 5, 6}, {1, 1}), 4);
    EXPECT_TRUE(log.Has(LogLevel::Error, "list and weight count is unique"));
  }
  // An element of weight 0 is never chosen, whether it stands before or after the one that has
  // weight.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(tools.RandomWithWeight<int>({1, 2, 3}, {0, 5, 0}), 2);
  int thirds = 0;
  for (int i = 0; i < 4000; ++i) thirds += tools.RandomWithWeight<int>({1, 2}, {1, 3}) == 2;
  // Weights 1 and 3 give the second element three draws in four, so 3000 of 4000. The spread of
  // such a count is about 27, which makes 150 a generous margin.
  EXPECT_NEAR(thirds, 3000, 150);

  // Each draw takes its element out of the bag, and an empty bag yields no value, which ends the
  // loop. The order is random, so the result is sorted before it is compared.
  std::vector<int> bag{1, 2, 3};
  std::vector<int> drawn;
  while (auto v = tools.RandomAndRemove(bag)) drawn.push_back(*v);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(tools.RandomRange({}), 0);
  EXPECT_EQ(tools.RandomRange({9}), 9);
  EXPECT_EQ(tools.RandomRange({4, 4, 100}), 4);
}

TEST_F(ToolMgrTest, GetRotPosTurnsAboutTheCentreAndTakesTheOtherAxisFromIt) {
  struct Case {
    glm::vec3 pos, center;
    float angle;
    bool yAxis;
    glm::vec3 expected;
  };
  // Angles are in degrees, and a positive one turns x towards the second axis of the plane. In the
  // second case the offset from the centre is 1 in x and 0 in z; a quarter turn makes it 0 and 1,
  // which gives x 2 and z 4.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}, 90, true, {0, 0, 1}},
      {{3, 9, 3}, {2, 7, 3}, 90, true, {2, 7, 4}},      // y comes from the centre
      {{3, 7, 9}, {2, 7, 3}, 90, false, {2, 8, 3}},     // x-y plane: z comes from the centre
      {{1, 0, 0}, {0, 0, 0}, 180, true, {-1, 0, 0}},
      {{0, 0, 2}, {0, 0, 0}, -90, true, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ExpectNear(ToolMgr::GetRotPos(c.pos, c.center, c.angle, c.yAxis), c.expected);
  }
}

TEST_F(ToolMgrTest, BezierPassesThroughItsEndPoints) {
  ToolMgr& tools = ToolMgr::Instance();
  const glm::vec3 s{-3.7f, 1.18f, -7.428f}, m{0, 6, -10}, e{1, 3.8f, -14.5f};
  ExpectNear(tools.GetBezierPoint(s, m, e, 0.0f), s);
  ExpectNear(tools.GetBezierPoint(s, m, e, 1.0f), e);
  // At t = 0.5 the weights (1-t)², 2t(1-t) and t² are 0.25, 0.5 and 0.25.
  ExpectNear(tools.GetBezierPoint(s, m, e, 0.5f), 0.25f * s + 0.5f * m + 0.25f * e);
  // Here the middle point has weight 2·2·(1-2) = -4 and the end point 4, so x is -4·1 + 4·2 = 4.
  ExpectNear(tools.GetBezierPoint({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 2.0f), {4, 0, 0});  // t is not clamped

  auto points = tools.Bezier(s, m, e, 4);
  ASSERT_EQ(points.size(), 4u);
  ExpectNear(points[0], s);
  // Index 2 of 4 lies at t = 2/4, so the step is one over the count, not one over the count minus
  // one. The last index would fall at 0.75 and is set to the end point instead, which is also why
  // a single point is the end and not the start.
  ExpectNear(points[2], tools.GetBezierPoint(s, m, e, 0.5f));
  EXPECT_EQ(points[3], e);  // the last point is the end point itself
  auto single = tools.Bezier(s, m, e, 1);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0], e);
}

TEST_F(ToolMgrTest, IntegerLerpClampsAndTruncatesTowardZero) {
  struct Case {
    int32_t a, b;
    float t;
    int32_t expected;
  };
  // The scaled difference is truncated before the start is added. From 20 to 10 at 0.55 it is
  // -5.5, cut to -5, which gives 15; truncating the sum 14.5 would give 14. From 0 to -3 at 0.5
  // the -1.5 becomes -1, not -2.
  const Case cases[] = {
      {10, 20, 0.55f, 15}, {10, 20, -1.0f, 10}, {10, 20, 2.0f, 20}, {10, 20, 0.0f, 10}, {10, 20, 1.0f, 20},
      {0, 3, 0.5f, 1},     {20, 10, 0.55f, 15}, {0, -3, 0.5f, -1},  {5, 5, 0.7f, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolMgr::Lerp(c.a, c.b, c.t), c.expected) << c.a << ".." << c.b << " at " << c.t;
  }
  // Ten billion does not fit in 32 bits, so these calls need the 64-bit form all the way through.
  // A t above 1 must return the end value exactly.
  EXPECT_EQ(ToolMgr::Lerp(int64_t{0}, int64_t{10'000'000'000}, 0.5f), int64_t{5'000'000'000});
  EXPECT_EQ(ToolMgr::Lerp(int64_t{7}, int64_t{10'000'000'000}, 1.5f), int64_t{10'000'000'000});
}

TEST_F(ToolMgrTest, HexToColorReadsHtmlColoursAndReportsBadText) {
  ToolMgr& tools = ToolMgr::Instance();
  struct Case {
    const char* hex;
    engine::Color color;
  };
  const float g = 130.0f / 255.0f;
  // The short forms double each digit: in "#0F08" the last 8 becomes 88 in hexadecimal, which is
  // 136. Without alpha digits the colour is opaque.
  const Case good[] = {
      {"#828282", {g, g, g, 1}},
      {"#FFFFFF", {1, 1, 1, 1}},
      {"#ff000080", {1, 0, 0, 128.0f / 255.0f}},
      {"#0F0", {0, 1, 0, 1}},
      {"#0F08", {0, 1, 0, 136.0f / 255.0f}},
  };
  engine::LogCapture log;
  for (const Case& c : good) {
    engine::Color got = tools.HexToColor(c.hex);
    EXPECT_FLOAT_EQ(got.r, c.color.r) << c.hex;
    EXPECT_FLOAT_EQ(got.g, c.color.g) << c.hex;
    EXPECT_FLOAT_EQ(got.b, c.color.b) << c.hex;
    EXPECT_FLOAT_EQ(got.a, c.color.a) << c.hex;
  }
  EXPECT_EQ(log.entries().size(), 0u);
  // A missing hash sign, a wrong number of digits, letters beyond F and no digits at all each
  // fail. The caller gets the clear colour back, and the log is emptied each time so that the
  // message found belongs to this input.
  for (const char* bad : {"828282", "#82828", "#GGGGGG", "", "#"}) {
    log.Clear();
    EXPECT_EQ(tools.HexToColor(bad), engine::Color::Clear()) << bad;
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Hex ") + bad + " To Color Failed!")) << bad;
  }
}

TEST_F(ToolMgrTest, ColorToHexWritesRedGreenBlueInUpperCase) {
  ToolMgr& tools = ToolMgr::Instance();
  EXPECT_EQ(tools.ColorToHex(tools.HexToColor("#828282")), "828282");
  // Alpha is dropped. Half of 255 is 127.5 and is written as 80, which is 128, so channels are
  // rounded and not cut down to 7F.
  EXPECT_EQ(tools.ColorToHex({1.0f, 0.0f, 0.5f, 0.25f}), "FF0080");
  EXPECT_EQ(tools.ColorToHex({0.0f, 171.0f / 255.0f, 205.0f / 255.0f, 1.0f}), "00ABCD");
}

TEST_F(ToolMgrTest, GetTimeDescShowsMinutesAndSeconds) {
  struct Case {
    float seconds;
    bool containZero;
    const char* text;
  };
  // Fractions are cut off, so 59.9 shows 59 seconds. Minutes do not roll over into hours: 3725 is
  // 62 · 60 + 5. The dashes stand for exactly zero, which is why 0.5 shows as 00:00 even with the
  // flag off.
  const Case cases[] = {
      {0, false, "--:--"}, {0, true, "00:00"},    {0.5f, false, "00:00"}, {59.9f, false, "00:59"},
      {61, false, "01:01"}, {599, true, "09:59"},  {600, false, "10:00"},  {3725, false, "62:05"},
      {6000, false, "100:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolMgr::Instance().GetTimeDesc(c.seconds, c.containZero), c.text) << c.seconds;
  }
}

TEST_F(ToolMgrTest, CirclePointsStartStraightAboveAndRunClockwise) {
  auto points = ToolMgr::Instance().GetCirclePoint({1, 2}, 2.0f, 4);
  // With four points the step is 90 degrees: up from the centre (1, 2) by the radius 2, then
  // right, down and left. A count of 0 gives an empty list.
  const std::vector<glm::vec2> expected{{1, 4}, {3, 2}, {1, 0}, {-1, 2}};
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
  }
  EXPECT_TRUE(ToolMgr::Instance().GetCirclePoint({0, 0}, 1.0f, 0).empty());
}

TEST_F(ToolMgrTest, DelayCallBackRunsInALaterFrameAfterItsGameTime) {
  ToolMgr& tools = ToolMgr::Instance();
  int now = 0, later = 0;
  tools.DelayCallBack([&] { ++now; }, 0.0f);
  tools.DelayCallBack([&] { ++later; }, 0.5f);
  // An empty callback is accepted, and its routine must finish like the others, because the count
  // at the end has to be 0.
  tools.DelayCallBack(nullptr, 0.0f);
  EXPECT_EQ(now, 0);  // never inside the call
  Frame(0.125f);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(later, 0);
  // With this frame 0.375 of the 0.5 seconds have passed, and the fourth one reaches 0.5 exactly,
  // since 0.125 has no rounding error in binary. The further four frames show that each callback
  // runs once and does not repeat.
  Frames(2, 0.125f);
  EXPECT_EQ(later, 0);
  Frame(0.125f);
  EXPECT_EQ(later, 1);
  Frames(4, 0.125f);
  EXPECT_EQ(now, 1);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(engine::Routines::Count(), 0u);
}

TEST_F(ToolMgrTest, LanguageNamesFallBackToEnglish) {
  ToolMgr& tools = ToolMgr::Instance();
  EXPECT_EQ(tools.GetLangDesc("fr"), "Français");
  // The region after the dash does not prevent a match on the language; English is the answer only
  // when the language itself is unknown or empty.
  EXPECT_EQ(tools.GetLangDesc("de-AT"), "Deutsch");
  EXPECT_EQ(tools.GetLangDesc("en"), "English");
  EXPECT_EQ(tools.GetLangDesc("xx"), "English");
  EXPECT_EQ(tools.GetLangDesc(""), "English");
}

}  // namespace
}  // namespace spine_test
