// The ends of the corridors played through touches: on every floor of every layout the firefighter
// walks to each end and stops before its wall, which the camera shows, and every way out
// of a floor lands on the square, inside its kerbs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/SceneLoader.h"
#include "game/data/LocalSave.h"
#include "game/economy/ElevatorMgr.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

constexpr float kEndWallX = 7.0f;     // the inner face of each corridor's end wall
constexpr float kBodyRadius = 0.3f;   // the firefighter's collider
constexpr float kKerbX = 7.0f;        // the square's side kerbs
constexpr float kFrontZ = -14.5f;     // the building front

class CorridorEndTest : public e2e::PlayThroughTouches, public ::testing::WithParamInterface<int> {
 protected:
  CorridorEndTest() : PlayThroughTouches(Setup{.saveOnFile = false}) {}

  void Start(int level) {
    LocalSave::SetInt("Level", level);
    LocalSave::SetInt("Gold", 100000);
    // Fires out and pick-ups taken: nothing along the way holds the firefighter up.
    for (int i = 0; i < 8; ++i) {
      LocalSave::SetInt("Fire" + std::to_string(i), 1);
      LocalSave::SetInt("Reward" + std::to_string(i), 1);
    }
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(3);
    ASSERT_NE(P().trPlayer, nullptr);
    // The debris of a layout would stop the walk short of a corridor's end: cleared away here.
    ASSERT_TRUE(L().goLevel);
    if (engine::Transform* debris = L().goLevel->transform().Find("Obstacles")) debris->gameObject().SetActive(false);
    // Every floor of the layout within reach, as the elevator station's upgrades make it.
    while (P().maxFloor < Floors()) {
      const int before = P().maxFloor;
      ElevatorMgr::Instance().GetCurData()->Unlock();
      Frames(1);
      ASSERT_GT(P().maxFloor, before) << "the elevator reaches one floor more";
    }
  }
  static int Floors() { return L().Level() % 3 == 1 ? 2 : 3; }

  static bool Idle() { return !P().isElevatorMove; }

  // At a corridor's end its wall is in the shot, beside the firefighter who stopped before it.
  static void ExpectEndWallInView(float x) {
    const float wall = x > 0.0f ? kEndWallX : -kEndWallX;
    const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint({wall, Pos().y + 1.0f, Pos().z});
    EXPECT_GT(at.z, 0.0f) << "the end wall is in front of the camera";
    EXPECT_GE(at.x, 0.0f) << "the end wall is seen at x " << at.x;
    EXPECT_LE(at.x, static_cast<float>(engine::Screen::width())) << "the end wall is seen at x " << at.x;
    EXPECT_GE(at.y, 0.0f);
    EXPECT_LE(at.y, static_cast<float>(engine::Screen::height()));
  }

  // Holds a drag along the corridor, screen right (+1) or left (-1), until the walk has long stopped.
  float WalkToEnd(float screenSide) {
    const glm::vec2 by(screenSide * 250.0f, 0.0f);
    Press(by);
    Frames(6 * 60);
    Lift(by);
    return Pos().x;
  }

  // Back on the square after a way out: settled on the ground, inside the kerbs, in front of the building.
  void ExpectOnTheSquare(const char* how) {
    ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && Idle(); }, 6.0f)) << how;
    Frames(90);
    const glm::vec3 p = Pos();
    EXPECT_LT(std::abs(p.x), kKerbX - kBodyRadius) << how << ": x " << p.x;
    EXPECT_GT(p.z, kFrontZ) << how << ": z " << p.z;
    EXPECT_NEAR(p.y, 0.0f, 0.1f) << how;
  }
};

TEST_P(CorridorEndTest, EveryCorridorEndsAtAWallAndEveryWayOutLandsOnTheSquare) {
  Start(GetParam());
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "screen right" : "screen left");
    // In at the front and along the ground floor to its end.
    Press({0.0f, 300.0f});
    ASSERT_TRUE(Until([] { return P().state == PlayerState::Building || P().state == PlayerState::Elevator; }, 5.0f));
    Lift({0.0f, 300.0f});
    ASSERT_TRUE(Until(Idle, 3.0f));
    if (P().state == PlayerState::Elevator) {
      // The column leads onto the platform: step off it into the ground floor.
      Swipe({side * 300.0f, 0.0f});
      ASSERT_TRUE(Until([] { return P().state == PlayerState::Building && Idle(); }, 3.0f));
    }
    const float x1 = WalkToEnd(side);
    EXPECT_LE(std::abs(x1), kEndWallX - kBodyRadius) << "floor 1 stops before its end wall";
    EXPECT_GT(std::abs(x1), kEndWallX - 1.0f) << "and walks all the way to it";
    ExpectEndWallInView(x1);
    Swipe({0.0f, -300.0f});
    ExpectOnTheSquare("out of the ground floor at its end");

    // Up each floor by the elevator, to the corridor's end, back along it and down again.
    for (int floor = 2; floor <= Floors(); ++floor) {
      SCOPED_TRACE(floor);
      const glm::vec2 up(0.0f, 300.0f);
      ASSERT_TRUE(WalkOnGround({0.0f, 0.0f, -15.0f}, [] { return P().state == PlayerState::Elevator; }, 8.0f));
      ASSERT_TRUE(Until(Idle, 3.0f));
      while (P().curFloor < floor) {
        Swipe(up);
        ASSERT_TRUE(Until(Idle, 5.0f));
      }
      Swipe({side * 300.0f, 0.0f});
      ASSERT_TRUE(Until([] { return P().state == PlayerState::Building && Idle(); }, 3.0f));
      const float x = WalkToEnd(side);
      EXPECT_LE(std::abs(x), kEndWallX - kBodyRadius) << "stops before the end wall";
      EXPECT_GT(std::abs(x), kEndWallX - 1.0f) << "and walks all the way to it";
      ExpectEndWallInView(x);
      EXPECT_NEAR(Pos().z, -16.5f, 0.01f);
      // A swipe down at the end stays on the floor; back to the column it boards the platform.
      Swipe({0.0f, -300.0f});
      Frames(30);
      EXPECT_EQ(P().state, PlayerState::Building);
      const glm::vec2 back(-side * 250.0f, 0.0f);
      Press(back);
      ASSERT_TRUE(Until([] { return std::abs(Pos().x) < 1.0f; }, 4.0f)) << "at x " << Pos().x;
      Lift(back);
      Swipe({0.0f, -300.0f});
      ASSERT_TRUE(Until([] { return P().state == PlayerState::Elevator && Idle(); }, 4.0f));
      while (P().curFloor > 1) {
        Swipe({0.0f, -300.0f});
        ASSERT_TRUE(Until(Idle, 5.0f));
      }
      Swipe({0.0f, -300.0f});
      ExpectOnTheSquare("off the platform at the ground floor");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, CorridorEndTest, ::testing::Values(1, 2, 3));

}  // namespace
