// The scripted moves and the gestures that start them: into the ground floor, onto the platform,
// rides between floors, stepping off into a floor, the corridor walk and the way out, with the camera
// pose and the body's kinematic flag of every state.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FireProxy.h"
#include "game/data/SoundNames.h"
#include "game/gameplay/PlayerView.h"
#include "tests/helpers/CountedSound.h"

namespace player_test {
namespace {

// Reads the blend straight from the figure's Animator. The cases below expect exactly 0 once a
// move has ended and 1 while the figure walks, even on the spot.
float WalkBlend() {
  return PlayerMgr::Instance().trCharacter->gameObject().GetComponent<engine::Animator>()->GetFloat("WalkBlend");
}

// Gestures go in as pointer messages through the fixture's Hold and Up, frames are then run by
// hand, and the result is read from the player manager. Some cases call the manager's moves
// directly to test a rule without its gesture.
class MovesTest : public PlayerTest {
 protected:
  // The camera has reached the marker's pose, field of view included.
  static void ExpectCameraAt(engine::Transform* marker) {
    engine::Transform& cam = P().camera->transform();
    // Local poses are compared, so the check holds wherever the player stands, as long as camera
    // and marker hang under the same parent.
    EXPECT_LT(glm::distance(cam.localPosition(), marker->localPosition()), 1e-3f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means the two orientations agree.
    EXPECT_GT(std::abs(glm::dot(cam.localRotation(), marker->localRotation())), 0.9999f);
    EXPECT_NEAR(P().camera->fieldOfView(), marker->gameObject().GetComponent<engine::Camera>()->fieldOfView(), 1e-3f);
  }
  // Call this only once the camera's tween has had time to finish, since it expects the final
  // pose. Building and Elevator share one camera marker, and physics moves the body only in
  // Square.
  static void ExpectState(PlayerState state) {
    EXPECT_EQ(P().state, state);
    EXPECT_EQ(P().rig->isKinematic(), state != PlayerState::Square);
    ExpectCameraAt((state == PlayerState::Square ? P().trSquareCamera : P().trBuildingCamera).Get());
  }
};

TEST_F(MovesTest, ASwipeUpAtTheFrontEntersTheGroundFloorAnywhereWithoutAnElevator) {
  for (float x : {-4.0f, 0.0f, 1.4f, 4.0f}) {
    SCOPED_TRACE(testing::Message() << "x " << x);
    // Each pass is a game of its own: SetUp renews the player manager and TearDown empties the
    // engine, so nothing carries over to the next x. Both also run around the whole case, so they
    // must bear being repeated.
    SetUp();
    StartGame(0);
    // Without the elevator only floor 1 can be reached, which is why even x = 0, where
    // BoardPlatform boards once it is bought, leads inside here.
    ASSERT_EQ(P().maxFloor, 1);
    EnterGroundFloorAt(x);
    ExpectState(PlayerState::Building);
    EXPECT_NEAR(Pos().z, -16.5f, 1e-3f);
    EXPECT_NEAR(Pos().y, 0.4f, 1e-3f);
    EXPECT_NEAR(Pos().x, x, 0.05f) << "the figure goes in where it stood";
    EXPECT_NEAR(Yaw(), 270.0f, 0.5f) << "facing along the corridor";
    EXPECT_FALSE(Busy());
    TearDown();
  }
}

TEST_F(MovesTest, WithTheElevatorASwipeUpInTheColumnBoardsThePlatformAndOutsideItEnters) {
  StartGame(1);
  BoardPlatform();
  ExpectState(PlayerState::Elevator);
  EXPECT_LT(glm::distance(Pos(), Elevator().GetPlanePos()), 1e-3f);
  EXPECT_NEAR(Yaw(), 0.0f, 0.5f);
  EXPECT_FALSE(Busy());

  TearDown();
  SetUp();
  StartGame(1);
  // The same swipe as in BoardPlatform from the same distance to the front; only x differs, 3
  // instead of 0, and that decides between platform and ground floor.
  EnterGroundFloorAt(3.0f);
  ExpectState(PlayerState::Building);
}

TEST_F(MovesTest, OnThePlatformASwipeUpRidesOneFloorAndNoFurtherThanTheElevatorReaches) {
  StartGame(1);
  BoardPlatform();
  engine::SilentBackend& sound = testing_support::CountedSound();
  // The drag is held until the end of the case, so it keeps asking for another floor after the
  // ride is over.
  Hold({0, 300});
  Frames(1);
  // The floor number changes as the ride starts, not on arrival.
  EXPECT_EQ(P().curFloor, 2);
  EXPECT_TRUE(Busy());
  EXPECT_TRUE(SoundMgr::Live()->Looping(SoundNames::ElevatorHum)) << "the motor hums as the car rides";
  int frames = 0;
  // The cap of 600 frames, ten seconds, turns a ride that never ends into a failed check instead
  // of a hang.
  while (Busy() && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(SoundMgr::Live()->Looping(SoundNames::ElevatorHum));
  EXPECT_EQ(sound.plays(SoundNames::ElevatorHum), 1);
  EXPECT_EQ(sound.plays(SoundNames::ElevatorStop), 1);
  // The figure rises from 0.4 to 3.8, so 3.4 units at 1.5 units a second, or about 136 frames; the
  // tolerance allows three frames either way.
  EXPECT_NEAR(frames * kFrame, 3.4f / 1.5f, 0.05f) << "a ride from floor 1 to 2 takes about 2.27 s";
  EXPECT_NEAR(Pos().y, 3.8f, 1e-3f);
  EXPECT_NEAR(Elevator().plane->transform().position().y, 3.35f, 1e-3f);
  // Still held: the top floor the elevator reaches is floor 2.
  Seconds(0.5f);
  EXPECT_EQ(P().curFloor, 2);
  EXPECT_FALSE(Busy());
  Up();
}

TEST_F(MovesTest, ADownSwipeOnThePlatformAtFloorOneWalksOutToTheGroundArea) {
  StartGame(1);
  BoardPlatform();
  Hold({0, -300});
  Frames(2);
  // Released while the walk out is still running, so no held drag steers the figure once it is on
  // the ground area.
  Up();
  WaitWhileBusy();
  ExpectState(PlayerState::Square);
  EXPECT_NEAR(Pos().z, -14.0f, 0.02f);
  EXPECT_EQ(WalkBlend(), 0.0f);
  Seconds(1.0f);
  EXPECT_NEAR(Pos().y, 0.0f, 0.05f) << "physics sets the figure down on the ground";
}

TEST_F(MovesTest, SteppingOffThePlatformLandsTwoUnitsAsideOnTheCorridor) {
  struct Case {
    float dragX;
    float landX;
    float yaw;
  };
  // Screen right is world -x, so a drag of +300 lands at x = -2 facing 270 degrees, and a drag of
  // -300 mirrors it.
  for (const Case c : {Case{300.0f, -2.0f, 270.0f}, Case{-300.0f, 2.0f, 90.0f}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.dragX);
    SetUp();
    StartGame(1);
    BoardPlatform();
    Hold({c.dragX, 0});
    Frames(1);
    Up();
    WaitWhileBusy();
    ExpectState(PlayerState::Building);
    EXPECT_NEAR(Pos().x, c.landX, 1e-3f);
    EXPECT_NEAR(Yaw(), c.yaw, 0.5f);
    TearDown();
  }
}

TEST_F(MovesTest, OnTheGroundFloorASwipeDownLeavesExceptBesideTheElevator) {
  struct Case {
    float x;
    bool leaves;
  };
  // The values close in on the strip where the swipe is ignored: it starts between -1.7 and -1.65
  // and ends between -0.25 and 0.5, so it does not lie evenly about x = 0.
  for (const Case c : {Case{-1.65f, false}, Case{-1.0f, false}, Case{-0.25f, false}, Case{-1.7f, true},
                       Case{0.5f, true}, Case{-4.0f, true}}) {
    SCOPED_TRACE(testing::Message() << "x " << c.x);
    SetUp();
    StartGame(0);
    EnterGroundFloorAt(c.x);
    ASSERT_EQ(P().state, PlayerState::Building);
    // The 20 pixels sideways show that a swipe need not be perfectly vertical to count as down.
    Hold({20, -300});
    Frames(2);
    Up();
    WaitWhileBusy();
    Seconds(0.2f);
    EXPECT_EQ(P().state, c.leaves ? PlayerState::Square : PlayerState::Building);
    TearDown();
  }
}

TEST_F(MovesTest, InTheBuildingASwipeUpInTheColumnBoardsThePlatformAndADiagonalWalks) {
  StartGame(1);
  EnterGroundFloorAt(3.0f);  // outside the column: in through the front
  ASSERT_EQ(P().state, PlayerState::Building);
  // Set down inside the column by hand, because a swipe up at the front with x = 1 would board
  // from outside and never test the way in from the corridor.
  P().trPlayer->SetPosition({1.0f, 0.4f, -16.5f});
  Hold({60, 200});  // mostly up
  Frames(2);
  Up();
  WaitWhileBusy();
  EXPECT_EQ(P().state, PlayerState::Elevator);

  TearDown();
  SetUp();
  StartGame(1);
  EnterGroundFloorAt(3.0f);
  P().trPlayer->SetPosition({1.0f, 0.4f, -16.5f});
  Hold({200, 200});  // as much across as up: a walk
  Seconds(0.2f);
  Up();
  EXPECT_EQ(P().state, PlayerState::Building);
  // The drag to the right walks toward -x, from 1.0 to below 0.5 within 0.2 s.
  EXPECT_LT(Pos().x, 0.5f);
}

TEST_F(MovesTest, TheCorridorWalkStopsAtAnObstacleWhileTheFigureStillTurnsAndWalks) {
  StartGame(0);
  EnterGroundFloorAt(-1.0f);
  Hold({-300, 0});  // screen left: toward +x, away from the crate
  Seconds(0.2f);
  EXPECT_GT(Pos().x, -0.5f);
  EXPECT_NEAR(Yaw(), 90.0f, 1.0f);
  Up();
  Hold({300, 0});  // screen right: toward the crate at x = -4
  Seconds(2.0f);
  const float stop = Pos().x;
  // The bound works out to -3.55, so together with the next check the stop must lie between -3.55
  // and -3.0.
  EXPECT_GT(stop, -4.0f + 0.3f + 0.2f - 0.05f) << "stopped in front of the crate";
  EXPECT_LT(stop, -3.0f) << "but walked up to it";
  Seconds(0.5f);
  // Exact equality on purpose: half a second more of pushing must not creep forward at all.
  EXPECT_EQ(Pos().x, stop);
  EXPECT_NEAR(Yaw(), 270.0f, 1.0f);
  EXPECT_FLOAT_EQ(WalkBlend(), 1.0f) << "walking on the spot";
  EXPECT_EQ(P().rHits.size(), 5u);
  Up();
}

TEST_F(MovesTest, EveryStateChangeTweensTheCameraAndSetsTheBodyAndLadders) {
  StartGame(1);
  ExpectState(PlayerState::Square);
  P().ChangeState(PlayerState::Building, 0.5f);
  // Checked before any frame runs: the body's flag must not wait for the camera's tween.
  EXPECT_TRUE(P().rig->isKinematic()) << "at once";
  Seconds(0.25f);
  EXPECT_GT(glm::distance(P().camera->transform().localPosition(), P().trBuildingCamera->localPosition()), 0.01f)
      << "on its way, not there";
  // Together with the 0.25 s before, this makes 0.55 s, just past the 0.5 s tween.
  Seconds(0.3f);
  ExpectState(PlayerState::Building);
  for (const auto& ladder : Elevator().ladders) {
    // The material sits on the renderer of each ladder's first child; it is see-through in the
    // building and back to normal on the ground.
    auto* r = ladder->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), Elevator().transparent);
  }
  P().ChangeState(PlayerState::Elevator, 0.3f);
  Seconds(0.35f);
  ExpectState(PlayerState::Elevator);
  P().ChangeState(PlayerState::Square, 0.3f);
  Seconds(0.35f);
  ExpectState(PlayerState::Square);
  for (const auto& ladder : Elevator().ladders) {
    auto* r = ladder->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), Elevator().normal);
  }
}

TEST_F(MovesTest, AnOpenUpgradePanelTakesTheCameraCloseAndClosingItReturnsToThePlacesPose) {
  StartGame(1);
  P().ShowLevelUpBtn(true, 0.3f);
  Seconds(0.35f);
  engine::Transform& cam = P().camera->transform();
  EXPECT_LT(glm::distance(cam.localPosition(), PlayerMgr::kUpgradeCameraPosition), 1e-3f);
  EXPECT_NEAR(P().camera->fieldOfView(), PlayerMgr::kUpgradeCameraFov, 1e-3f);
  P().ShowLevelUpBtn(false, 0.3f);
  Seconds(0.35f);
  ExpectState(PlayerState::Square);

  BoardPlatform();
  P().ShowLevelUpBtn(true, 0.3f);
  Seconds(0.35f);
  P().ShowLevelUpBtn(false, 0.3f);
  Seconds(0.35f);
  // Closing the panel brings the camera back on the ground but not here, so the close pose must
  // still hold after the closing time has passed.
  EXPECT_LT(glm::distance(cam.localPosition(), PlayerMgr::kUpgradeCameraPosition), 1e-3f)
      << "on the platform the camera stays until the next move";
}

TEST_F(MovesTest, ANewPoseDuringTheShiftTowardAFireGlidesToThePoseWithTheShiftKept) {
  StartGame(1);
  EnterGroundFloorAt(3.0f);
  // A fire to the figure's +x side, as its trigger volume reports it.
  engine::SceneObject* fireObject = engine::SceneObject::Create("Fire0");
  fireObject->transform().SetPosition({6.0f, 0.4f, -17.0f});
  engine::SceneObject::Create("Fire", &fireObject->transform());
  auto* fire = fireObject->AddComponent<FireProxy>();
  // Nothing else is under way; fresh tween slots tick in the order the tweens are made, so the
  // pose's tweens would be applied after the shift's.
  engine::Tween::Clear();
  P().AddFire(fire);
  Seconds(0.1f);  // the shift is under way when the place changes
  P().ChangeState(PlayerState::Elevator, 0.3f);
  float last = P().camera->transform().localPosition().x;
  float biggest = 0.0f;
  // 45 frames are 0.75 s, well past the 0.3 s pose change, so the last x read is where the camera
  // rests.
  for (int i = 0; i < 45; ++i) {
    Frames(1);
    const float x = P().camera->transform().localPosition().x;
    // Only the largest step between two frames is kept; a jump by the whole shift would show as a
    // step of about 1 against the limit of 0.1.
    biggest = std::max(biggest, std::abs(x - last));
    last = x;
  }
  EXPECT_NEAR(last, 1.0f, 1e-3f) << "the shift toward the fire stays";
  EXPECT_LT(biggest, 0.1f) << "no snap on the way";
}

TEST_F(MovesTest, AMoveAskedForWhileAnotherRunsIsDropped) {
  StartGame(1);
  BoardPlatform();
  Hold({0, 300});
  Frames(1);
  ASSERT_TRUE(Busy());
  const float y = Pos().y;
  // Three different moves are asked for directly in mid-ride; if one got through, the state or the
  // climb checked below would change.
  P().MoveToBuilding(true);
  P().ExitBuilding();
  P().ChangeFloor(1);
  Frames(1);
  EXPECT_EQ(P().state, PlayerState::Elevator);
  EXPECT_GT(Pos().y, y) << "still riding up";
  Up();
}


TEST_F(MovesTest, AResetCutsTheRunningMoveShortSoNoneOfItsRestRunsIntoTheNextMove) {
  StartGame(1);
  // The steps of BoardPlatform without its closing one-second wait, so that the case can stop in
  // the middle of the move.
  PlaceAt({0.0f, 0.0f, -14.8f});
  Hold({0.0f, 300.0f});
  Frames(3);
  Up();
  // Onto the platform, up to the frame it stands on it: the move still waits for its followers.
  for (int i = 0; i < 120 && glm::distance(Pos(), Elevator().GetPlanePos()) > 1e-5f; ++i) Frames(1);
  // The loop also ends after 120 frames, so this tells arrival apart from running out of time.
  ASSERT_LT(glm::distance(Pos(), Elevator().GetPlanePos()), 1e-5f);
  ASSERT_TRUE(Busy());
  P().Reset();
  EXPECT_FALSE(Busy());
  P().MoveToBuilding();  // the walk in from the restart spot
  ASSERT_TRUE(Busy());
  // For half a second the new move must stay busy: a leftover of the cancelled boarding would
  // clear the flag too early and let other moves in.
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_TRUE(Busy()) << "the walk in holds the firefighter, frame " << i;
  }
  WaitWhileBusy();
  ExpectState(PlayerState::Building);
  EXPECT_NEAR(Pos().z, -16.5f, 1e-3f);
}

}  // namespace
}  // namespace player_test
