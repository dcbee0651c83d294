// The firefighter played through touches only, on the real start scene and the game's own templates:
// from a fresh start into the ground floor, along the corridor and back out; then, with the elevator
// bought, onto the platform, up to floor 2 and back down and out.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/SceneLoader.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/ui/MainWindow.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

class PlayerWalkTest : public e2e::PlayThroughTouches {
 protected:
  PlayerWalkTest() : PlayThroughTouches(Setup{.saveOnFile = false}) {}
  void Start() {
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(3);
    ASSERT_NE(P().trPlayer, nullptr) << "the firefighter is in the scene";
  }
};

TEST_F(PlayerWalkTest, FromAFreshStartIntoTheGroundFloorAlongTheCorridorAndBackOut) {
  Start();
  EXPECT_EQ(P().state, PlayerState::Square);
  EXPECT_EQ(P().maxFloor, 1);
  const glm::vec3 start = Pos();

  // A drag toward the building walks there; held past the threshold at the front, it walks in.
  Press({0.0f, 300.0f});
  ASSERT_NE(MainWindow::Instance(), nullptr);
  EXPECT_TRUE(MainWindow::Instance()->joystick().shown()) << "the stick steers the walk on the ground";
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 4.0f)) << "at z " << Pos().z;
  Frames(1);
  EXPECT_FALSE(MainWindow::Instance()->joystick().shown()) << "inside, with the finger still down, the stick is gone";
  Lift({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 2.0f));
  EXPECT_NEAR(Pos().z, -16.5f, 0.01f);
  EXPECT_NEAR(Pos().x, start.x, 0.3f);

  // Along the corridor to the screen's right (world -x), then back to the left.
  Press({250.0f, 0.0f});
  Frames(30);
  Lift({250.0f, 0.0f});
  const float walked = Pos().x;
  EXPECT_NEAR(walked, start.x - 4.5f * 0.5f, 0.35f);
  EXPECT_EQ(P().state, PlayerState::Building);
  Frames(10);
  EXPECT_EQ(Pos().x, walked) << "standing once the finger is up";

  // A swipe down leaves the building.
  Swipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  EXPECT_NEAR(Pos().z, -14.0f, 0.05f);
  Frames(60);
  EXPECT_NEAR(Pos().y, 0.0f, 0.1f) << "back on the ground";

  // And walks on the ground again.
  Press({0.0f, -300.0f});
  Frames(30);
  Lift({0.0f, -300.0f});
  EXPECT_GT(Pos().z, -14.0f + 1.5f);
}

TEST_F(PlayerWalkTest, WithTheElevatorBoughtRideToFloorTwoAndBack) {
  LocalSave::SetInt("Gold", 1000);
  Start();
  // The purchase the elevator station's upgrade button makes.
  ElevatorMgr::Instance().GetCurData()->Unlock();
  ASSERT_EQ(ElevatorMgr::Instance().GetCurData()->DataLevel(), 1);
  EXPECT_EQ(P().maxFloor, 2);

  Press({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Elevator; }, 4.0f)) << "at z " << Pos().z;
  Lift({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 3.0f));

  Swipe({0.0f, 300.0f});
  EXPECT_EQ(P().curFloor, 2);
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 3.0f));
  EXPECT_NEAR(Pos().y, 3.8f, 0.01f);

  // Step off into floor 2 and back onto the platform.
  Swipe({300.0f, 0.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building && !P().isElevatorMove; }, 3.0f));
  EXPECT_NEAR(Pos().x, -2.0f, 0.01f);
  Press({-250.0f, 0.0f});  // a short walk back toward the column
  Frames(15);
  Lift({-250.0f, 0.0f});
  EXPECT_LT(std::abs(Pos().x), 1.5f);
  Swipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Elevator && !P().isElevatorMove; }, 3.0f));

  Swipe({0.0f, -300.0f});
  EXPECT_EQ(P().curFloor, 1);
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 3.0f));
  EXPECT_NEAR(Pos().y, 0.4f, 0.01f);

  Swipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  EXPECT_NEAR(Pos().z, -14.0f, 0.05f);
}

}  // namespace
