// Mouse and finger events becoming the game's pointers: y flip, finger numbers, focus loss.
#include "engine/platform/PointerTracker.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Describe(const PointerInput& p) {
  const char* phase = p.phase == PointerPhase::Down ? "down" : p.phase == PointerPhase::Drag ? "drag" : "up";
  return std::string(phase) + " #" + std::to_string(p.pointerId) + " (" + std::to_string(int(p.position.x)) + ", " +
         std::to_string(int(p.position.y)) + ")";
}

std::vector<std::string> Describe(const std::vector<PointerInput>& list) {
  std::vector<std::string> out;
  for (const auto& p : list) out.push_back(Describe(p));
  return out;
}

TEST(PointerTrackerTest, MouseIsFlippedToYUpAndOnlyDragsWhileHeld) {
  struct Case {
    const char* what;
    glm::ivec2 pixels;
    glm::vec2 scale;
    std::vector<std::string> expected;
  };
  // Window 100 x 200 units; the same gesture on a plain and on a double-density display.
  const Case cases[] = {
      {"plain", {100, 200}, {1, 1}, {"down #0 (10, 180)", "drag #0 (30, 150)", "up #0 (40, 140)"}},
      {"double density", {200, 400}, {2, 2}, {"down #0 (20, 360)", "drag #0 (60, 300)", "up #0 (80, 280)"}},
  };
  for (const Case& c : cases) {
    PointerTracker t;
    t.SetScreen(c.pixels, c.scale);
    std::vector<PointerInput> out;
    t.MouseMove({5, 5}, out);  // hovering is not a touch
    t.MouseButton(true, {10, 20}, out);
    t.MouseButton(true, {11, 21}, out);  // a second down while held changes nothing
    t.MouseMove({30, 50}, out);
    t.MouseButton(false, {40, 60}, out);
    t.MouseMove({50, 70}, out);
    EXPECT_EQ(Describe(out), c.expected) << c.what;
  }
}

TEST(PointerTrackerTest, FingersAreNormalisedAndNumberedFromOneWithNumbersReused) {
  PointerTracker t;
  t.SetScreen({100, 200}, {1, 1});
  std::vector<PointerInput> out;
  t.FingerDown(9001, {0.25f, 0.25f}, out);
  t.FingerDown(77, {0.5f, 1.0f}, out);
  t.FingerMove(9001, {0.5f, 0.5f}, out);
  t.FingerMove(5, {0.1f, 0.1f}, out);  // never touched down: ignored
  t.FingerUp(9001, {0.5f, 0.5f}, out);
  t.FingerDown(31337, {0.0f, 0.0f}, out);  // takes the lifted finger's number
  t.FingerUp(77, {1.0f, 0.0f}, out);
  EXPECT_EQ(Describe(out), (std::vector<std::string>{"down #1 (25, 150)", "down #2 (50, 0)", "drag #1 (50, 100)",
                                                     "up #1 (50, 100)", "down #1 (0, 200)", "up #2 (100, 200)"}));
}

TEST(PointerTrackerTest, ReleaseAllEndsEveryHeldPointerWhereItWasLastSeen) {
  PointerTracker t;
  t.SetScreen({100, 200}, {1, 1});
  std::vector<PointerInput> out;
  t.MouseButton(true, {10, 20}, out);
  t.MouseMove({20, 40}, out);
  t.FingerDown(1, {0.5f, 0.5f}, out);
  t.FingerDown(2, {0.1f, 0.9f}, out);
  t.FingerUp(2, {0.1f, 0.9f}, out);
  out.clear();
  t.ReleaseAll(out);
  EXPECT_EQ(Describe(out), (std::vector<std::string>{"up #0 (20, 160)", "up #1 (50, 100)"}));
  // Nothing is held any more: later moves and ups of the old gesture are dropped.
  out.clear();
  t.ReleaseAll(out);
  t.MouseMove({30, 30}, out);
  t.FingerUp(1, {0.5f, 0.5f}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine
