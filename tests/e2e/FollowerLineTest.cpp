// The line of followers played through touches: three people freed from a ground-floor room follow the
// firefighter along the corridor, out of the building and across the square, and wherever he stops they
// stand as three figures in a line, each its own step behind the one ahead, not bunched into one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resources/SceneLoader.h"
#include "game/data/LocalSave.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Target.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

class FollowerLineTest : public e2e::PlayThroughTouches {
 protected:
  FollowerLineTest() : PlayThroughTouches(Setup{.saveOnFile = false}) {}

  static std::vector<glm::vec3> Line() {
    std::vector<glm::vec3> at{Pos()};
    for (const auto& h : P().humanList) at.push_back(h->transform().position());
    return at;
  }
  // Everyone in the line, the firefighter first, stands apart from everyone else, and the line is
  // drawn out to its length rather than knotted round him.
  static void ExpectInALine(const char* where) {
    const std::vector<glm::vec3> at = Line();
    const auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.z); };
    for (size_t i = 0; i < at.size(); ++i) {
      for (size_t j = i + 1; j < at.size(); ++j) {
        EXPECT_GT(glm::distance(flat(at[i]), flat(at[j])), 0.8f) << where << ": " << i << " and " << j << " stand together";
      }
    }
    EXPECT_GT(glm::distance(flat(at.front()), flat(at.back())), 0.8f * static_cast<float>(at.size() - 1)) << where;
  }
};

TEST_F(FollowerLineTest, ThreeFollowersStandInALineWhereverTheFirefighterStops) {
  LocalSave::SetInt("Level", 3);  // layout 3: its first room, on the ground floor, holds three people
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  Target* room = L().targetList.at(0).Get();
  ASSERT_EQ(room->humanList.size(), 3u);
  FireProxy* fire = room->fire;

  Press({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 5.0f));
  Lift({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 2.0f));
  const float side = fire->transform().position().x < Pos().x ? 1.0f : -1.0f;
  Press({side * 250.0f, 0.0f});
  ASSERT_TRUE(Until([&] { return P().fire.Get() == fire; }, 3.0f));
  Lift({side * 250.0f, 0.0f});
  ASSERT_TRUE(Until([&] { return P().humanList.size() == 3u && !P().isElevatorMove; }, 12.0f));
  Frames(90);
  ExpectInALine("after joining");

  // Back along the corridor toward the middle, and stop.
  Press({-side * 250.0f, 0.0f});
  Frames(40);
  Lift({-side * 250.0f, 0.0f});
  Frames(90);
  ExpectInALine("in the corridor");

  Swipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  Frames(90);
  ExpectInALine("out of the building");

  WalkOnGround({0.0f, 0.0f, -9.0f}, [] { return Pos().z > -9.5f; }, 5.0f);
  Frames(120);
  ExpectInALine("on the square, walked toward the camera");
  WalkOnGround({-4.0f, 0.0f, -9.0f}, [] { return Pos().x < -3.5f; }, 5.0f);
  Frames(120);
  ExpectInALine("on the square, walked sideways");
  WalkOnGround({-4.0f, 0.0f, -12.5f}, [] { return Pos().z < -12.0f; }, 5.0f);
  Frames(120);
  ExpectInALine("on the square, walked toward the building");
}

}  // namespace
