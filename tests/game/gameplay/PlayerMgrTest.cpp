// The firefighter on the ground area: taps, drags and their speed, the facing, the swipe threshold,
// stopping when the finger lifts, walls, the values that follow the upgrades, the start-up payout
// and the restart.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/data/LocalSave.h"
#include "game/economy/BaseDataInfo.h"

namespace player_test {
namespace {

// Steers the firefighter with simulated presses, drags and lifts, lets frames pass, then reads
// position, yaw, velocity, camera and walk blend back from the one shared player object. A test
// prepares saved values before StartGame, and touches come after it. Tests that loop over cases
// call SetUp and TearDown themselves to give each case a new world; the framework's own pair still
// runs around them, so both must bear being run twice in a row. Upgrade and bad-pointer tests send
// messages directly instead of touching the screen.
float WalkBlend() { return PlayerMgr::Instance().trCharacter->gameObject().GetComponent<engine::Animator>()->GetFloat("WalkBlend"); }

class PlayerMgrTest : public PlayerTest {};

TEST_F(PlayerMgrTest, ATapWithoutMovingNeitherWalksNorTurnsAndFreesTheBody) {
  StartGame();
  // Made kinematic by hand first, so the check after Down proves that the press itself released
  // the body.
  P().rig->SetKinematic(true);
  const glm::vec3 start = Pos();
  const float yaw = Yaw();
  Down();
  EXPECT_FALSE(P().rig->isKinematic()) << "a touch on the ground area hands the body back to physics";
  Seconds(0.5f);
  EXPECT_LT(glm::distance(Pos(), start), 0.01f);
  EXPECT_NEAR(Yaw(), yaw, 0.01f);
  EXPECT_EQ(WalkBlend(), 0.0f);
  Up();
}

// The drags run from 1 to 600 pixels yet expect the same 4.5 units per second: length must not
// scale the speed, only direction counts.
TEST_F(PlayerMgrTest, AnyDragWalksAtFullSpeedTowardWhereTheFingerPoints) {
  struct Case {
    glm::vec2 drag;
    glm::vec3 direction;  // in the world
  };
  // Screen up is world -z (the building), screen right is world -x.
  for (const Case c : {Case{{0, 1}, {0, 0, -1}}, Case{{0, -40}, {0, 0, 1}}, Case{{600, 0}, {-1, 0, 0}},
                       Case{{-3, 0}, {1, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    SetUp();
    StartGame();
    Hold(c.drag);
    Seconds(0.3f);  // turned and under way
    const glm::vec3 a = Pos();
    Seconds(0.5f);
    const glm::vec3 moved = Pos() - a;
    // Height is left out, so settling on the ground does not count as walking. At 4.5 the half
    // second covers 2.25 units, and the tolerance allows 0.075 either way.
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)) / 0.5f, 4.5f, 0.15f);
    // A dot product of 0.99 allows about 8 degrees off the expected heading.
    EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.99f);
    EXPECT_FLOAT_EQ(P().GetSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(WalkBlend(), 1.0f);
    Up();
    TearDown();
  }
}

// Sets the offset directly and needs no running game. Yaw 0 looks along world +z, so a downward
// drag gives 0 and one up and right gives -135.
TEST_F(PlayerMgrTest, GetEulFacesTheDragOnTheAxesAndBetween) {
  struct Case {
    glm::vec2 offset;
    float yaw;
  };
  for (const Case c : {Case{{0, -50}, 0.0f}, Case{{0, 50}, 180.0f}, Case{{50, 0}, -90.0f}, Case{{-50, 0}, 90.0f},
                       Case{{50, 50}, -135.0f}, Case{{-30, -30}, 45.0f}}) {
    P().offset = {c.offset, 0.0f};
    // Angles are compared as plain numbers: -180 for the straight-up drag would fail, although it
    // faces the same way as 180.
    EXPECT_NEAR(P().GetEul().y, c.yaw, 1e-3f) << c.offset.x << ", " << c.offset.y;
    EXPECT_EQ(P().GetEul().x, 0.0f);
    EXPECT_EQ(P().GetEul().z, 0.0f);
  }
}

TEST_F(PlayerMgrTest, LiftingTheFingerStopsTheFigureAtOnceWithoutSliding) {
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    SCOPED_TRACE(testing::Message() << "frame " << dt);
    SetUp();
    StartGame();
    Hold({0, -200});
    Seconds(0.6f, dt);
    Up();
    // No frame has run since the lift, so handling the lift must itself clear velocity and blend.
    EXPECT_EQ(P().rig->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(WalkBlend(), 0.0f);
    // One frame passes before the resting place is noted, so what that frame still moves is not
    // taken for gliding.
    Frames(1, dt);
    const glm::vec3 stop = Pos();
    Seconds(0.5f, dt);
    EXPECT_LT(glm::distance(Pos(), stop), 0.02f) << "no glide after the finger lifts";
    TearDown();
  }
}

TEST_F(PlayerMgrTest, FigureAndCameraAdvanceEvenlyEveryFrameAtSixtyAndThirtyFramesPerSecond) {
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    SCOPED_TRACE(testing::Message() << "frame " << dt);
    SetUp();
    StartGame();
    Hold({0, 300});  // straight at the building
    // Leaves the start of the walk out of the measurement. With the 0.8 seconds below, the figure
    // covers about 5.4 units, which must stay clear of walls.
    Seconds(0.4f, dt);
    glm::vec3 figure = Pos(), cam = P().camera->transform().position();
    // Both seeds are chosen so that the first real step replaces them.
    float least = 1e9f, most = 0.0f;
    for (int i = 0; i < static_cast<int>(0.8f / dt); ++i) {
      Frames(1, dt);
      const glm::vec3 f = Pos(), c = P().camera->transform().position();
      // Walking to the building lowers z, so old minus new is positive. Figure and camera share
      // the same bounds, so a camera that lags for one frame fails too.
      for (float step : {figure.z - f.z, cam.z - c.z}) {
        least = std::min(least, step);
        most = std::max(most, step);
      }
      figure = f;
      cam = c;
    }
    // At 60 frames per second a step is 0.075, give or take 0.00375. With the smallest and the
    // largest both inside, each step between them is as well.
    EXPECT_NEAR(least, 4.5f * dt, 4.5f * dt * 0.05f) << "no frame stands still";
    EXPECT_NEAR(most, 4.5f * dt, 4.5f * dt * 0.05f) << "and none jumps";
    Up();
    TearDown();
  }
}

TEST_F(PlayerMgrTest, WalkingIntoAWallAtRunningSpeedStopsAtItsFace) {
  StartGame();
  // Two seconds of free walking would cover 9 units, far beyond the wall 2 units away, so the
  // figure is still pushing when it is measured.
  PlaceAt({4.0f, 0.0f, -3.0f});
  Hold({-300, 0});  // toward +x, the east wall's face is at x = 6
  Seconds(2.0f);
  // The face at 6 less 0.3 for the body's radius, plus 0.05 of slack, gives 5.75; the lower bound
  // of 5.4 shows that the wall was actually reached.
  EXPECT_LT(Pos().x, 6.0f - 0.3f + 0.05f);
  EXPECT_GT(Pos().x, 5.4f);
  EXPECT_NEAR(Pos().y, 0.0f, 0.05f);
  Up();
}

TEST_F(PlayerMgrTest, TheSwipeThresholdIsATenthOfTheScreenWidthInWholePixels) {
  struct Case {
    int width;
    float pixels;
    bool rides;
  };
  // On the platform a swipe up rides; the threshold must be passed, not met.
  for (const Case c : {Case{1080, 108.0f, false}, Case{1080, 109.0f, true}, Case{725, 72.0f, false},
                       Case{725, 72.5f, true}}) {
    SCOPED_TRACE(testing::Message() << c.width << " px wide, " << c.pixels << " px up");
    SetUp();
    engine::Screen::SetSize(c.width, 1920);
    StartGame(1);
    BoardPlatform();
    ASSERT_EQ(P().state, PlayerState::Elevator);
    // Integer division drops the fraction: 725 / 10 is 72, so 72 pixels stay put while 72.5
    // already ride. A threshold of 72.5 would fail that last case.
    EXPECT_FLOAT_EQ(P().SwipeThreshold(), static_cast<float>(c.width / 10));
    Hold({0.0f, c.pixels});
    Frames(2);
    EXPECT_EQ(P().curFloor, c.rides ? 2 : 1);
    Up();
    TearDown();
  }
}

TEST_F(PlayerMgrTest, UpgradesChangeTheDerivedValuesAndLeaveTheWaterAlone) {
  StartGame(1);
  EXPECT_EQ(P().maxFloor, 2);
  EXPECT_FLOAT_EQ(P().maxWater, 10.0f);
  EXPECT_FLOAT_EQ(P().reduceWaterSpeed, 0.3f);
  EXPECT_EQ(P().maxHumanNumber, 3);
  // Below both the old capacity of 10 and the new 13, so either a refill or a reset would show.
  P().curWater = 4.0f;

  const FireEngineData data = FireEngineMgr::Instance().GetCurData();
  // Each level is set before its message goes out, so whatever rereads the records on that message
  // finds the new level.
  data.equipDataInfo->SetDataLevel(5);
  ::Send::SendMsg(SendType::DataChange, {DataType::Equip});
  data.containerDataInfo->SetDataLevel(3);
  ::Send::SendMsg(SendType::DataChange, {DataType::Container});
  data.peopleDataInfo->SetDataLevel(2);
  ::Send::SendMsg(SendType::DataChange, {DataType::People});
  ElevatorMgr::Instance().GetCurData()->SetDataLevel(2);
  ::Send::SendMsg(SendType::DataChange, {DataType::Elevator});

  EXPECT_FLOAT_EQ(P().reduceWaterSpeed, 0.8f);
  EXPECT_FLOAT_EQ(P().maxWater, 13.0f);
  EXPECT_EQ(P().maxHumanNumber, 5);
  EXPECT_EQ(P().maxFloor, LevelMgr::Instance().GetMaxFloor());
  EXPECT_FLOAT_EQ(P().curWater, 4.0f) << "a bigger tank is not a fuller one";

  // A new start reads the same records.
  P().StartBattle();
  EXPECT_EQ(P().maxFloor, 3);
  EXPECT_FLOAT_EQ(P().reduceWaterSpeed, 0.8f);
  EXPECT_FLOAT_EQ(P().maxWater, 13.0f);
  EXPECT_EQ(P().maxHumanNumber, 5);
}

// Following, or handed over and still walking to the ambulance when the game stopped: paid once.
TEST_F(PlayerMgrTest, PeopleStillFollowingOrWalkingToTheAmbulanceAtTheLastStopArePaidOnceAtStartUp) {
  // 50 gold plus 100 for each of the 2 followers and the 1 person on the way makes 350. All three
  // values must be stored before StartGame, which pays them out.
  LocalSave::SetInt("Gold", 50);
  LocalSave::SetInt("PeopleNumber", 2);
  LocalSave::SetInt("PeopleDelivering", 1);
  StartGame();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 350);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 350);
  // The default of -1 tells a counter written back as 0 from a missing key.
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 0);
  EXPECT_EQ(LocalSave::GetInt("PeopleDelivering", -1), 0);
  P().StartBattle();
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 350) << "the battle start pays nothing more";
}

TEST_F(PlayerMgrTest, ResetPutsTheFirefighterBackWithAFullTank) {
  StartGame();
  ::Send::SendMsg(SendType::DataChange, {DataType::Container});
  // Tank, position and both flags are all moved off their starting values, so each check below
  // needs Reset to have acted.
  P().curWater = 1.5f;
  P().isElevatorMove = true;
  PlaceAt({3.0f, 0.0f, -12.0f});
  P().isTouch = true;
  P().Reset();
  EXPECT_EQ(Pos(), glm::vec3(0.0f, 0.0f, -8.0f));
  EXPECT_FLOAT_EQ(P().curWater, P().maxWater);
  EXPECT_FALSE(P().isElevatorMove);
  EXPECT_FALSE(P().isTouch);
  // Physics steps run here; a body still holding its old pose would drag the figure back toward x
  // 3, z -12.
  Frames(5);
  EXPECT_LT(glm::distance(Pos(), glm::vec3(0.0f, 0.0f, -8.0f)), 0.02f) << "the body stays where it was put";
}

TEST_F(PlayerMgrTest, APointerMessageWithoutItsEventIsRefused) {
  StartGame();
  EXPECT_THROW(::Send::SendMsg(SendType::PointerDown, {}), std::out_of_range);
  // The cast passes a null of the event pointer type, so the argument is present but empty, unlike
  // the missing one above.
  EXPECT_THROW(::Send::SendMsg(SendType::Drag, {static_cast<const engine::PointerEventData*>(nullptr)}),
               std::invalid_argument);
  EXPECT_FALSE(P().isTouch);
}

}  // namespace
}  // namespace player_test
