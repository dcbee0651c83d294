// The elevator's view (ladders per upgrade level, see-through ladders, smoke, the platform's ride) and
// the firefighter's view (spray holder, spray pose, kick, idle).
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/ElevatorProxy.h"
#include "game/gameplay/PlayerView.h"

namespace player_test {
namespace {

// Two views are driven directly and read back through their scene objects, materials and animator.
// The elevator tests start a game and use its elevator: a data change message refreshes the
// ladders, ChangeFloor moves the platform, and a trigger zone hands the player over. The
// firefighter tests use a separate figure, so their calls to SetWater, OpenDoor and SetIdle are
// the only ones it gets. Turns, blends and rides take time, so tests advance the clock before
// reading a final pose.
class ElevatorTest : public PlayerTest {
 protected:
  // A figure of its own, which no player manager drives.
  static PlayerView& Figure() {
    auto figure = engine::Resources::LoadTemplate("Prefab/Player");
    engine::SceneObject* o = figure->Instantiate();
    Frames(1);  // the view has started
    return *o->transform().Find("Character")->gameObject().GetComponent<PlayerView>();
  }
};

TEST_F(ElevatorTest, ViewFindsItsPartsAndHidesTheCheckMarkerAndTheSmoke) {
  StartGame(0);
  ElevatorView& e = Elevator();
  ASSERT_TRUE(e.plane && e.goCheck && e.goSmoke);
  EXPECT_FALSE(e.goCheck->activeSelf());
  EXPECT_FALSE(e.goSmoke->activeSelf());
  EXPECT_EQ(e.ladders.size(), 2u);
  EXPECT_EQ(e.posList.size(), 8u) << "a place for the largest line of followers";
  ASSERT_TRUE(e.normal && e.transparent);
  EXPECT_TRUE(e.transparent->transparent());
  EXPECT_EQ(e.GetPlanePos(), glm::vec3(0.0f, 0.4f, -15.0f));
}

TEST_F(ElevatorTest, EachUpgradeLevelShowsItsOwnLadderAndASmokeBurstAtItsTop) {
  StartGame(0);
  ElevatorView& e = Elevator();
  struct Case {
    int level;
    bool first, second;
    bool smoke;
    float smokeY;
  };
  for (const Case c : {Case{1, true, false, true, 1.9f}, Case{2, false, true, true, 3.9f}, Case{0, false, false, false, 0}}) {
    // Level n shows ladder n - 1 alone, and level 0 shows neither. Level 0 comes last so that a
    // ladder shown before has to be hidden again.
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    // Switched off by hand first, so smoke found active afterwards was started by this change and
    // not left from the previous level.
    e.goSmoke->SetActive(false);
    ElevatorMgr::Instance().GetCurData()->SetDataLevel(c.level);
    ::Send::SendMsg(SendType::DataChange, {DataType::Elevator});
    EXPECT_EQ(e.ladders[0]->activeSelf(), c.first);
    EXPECT_EQ(e.ladders[1]->activeSelf(), c.second);
    EXPECT_EQ(e.goSmoke->activeSelf(), c.smoke);
    if (c.smoke) {
      EXPECT_FLOAT_EQ(e.goSmoke->transform().position().y, c.smokeY);
      EXPECT_TRUE(e.goSmoke->GetComponent<engine::ParticleEffect>()->isPlaying()) << "the burst plays again";
    }
    // The player's reach must follow the same message, or it would differ from the ladders on
    // show.
    EXPECT_EQ(P().maxFloor, LevelMgr::Instance().GetMaxFloor());
  }
}

TEST_F(ElevatorTest, ThePlatformRidesToEachFloorsHeightAtAnEvenPace) {
  StartGame(0);
  ElevatorView& e = Elevator();
  struct Case {
    int floor;
    float y;
  };
  for (const Case c : {Case{2, 3.35f}, Case{3, 6.85f}, Case{1, 0.0f}, Case{7, 0.0f}}) {
    const float from = e.plane->transform().position().y;
    // Time is distance over 1.5 units a second. From 0 to 3.35 takes about 2.23 s and from 3.35 to
    // 6.85 about 2.33 s, so the cases depend on their order. Floor 7 has no height of its own and
    // gets 0, where the platform already stands after floor 1, so that ride takes no time.
    const float time = std::abs(c.y - from) / 1.5f;
    e.ChangeFloor(c.floor, time);
    // Skips the halfway check for the ride of no length, which has no midpoint to measure.
    if (time > 0.5f) {
      Seconds(time / 2);
      EXPECT_NEAR(e.plane->transform().position().y, (from + c.y) / 2, 0.05f) << "linear, floor " << c.floor;
    }
    Seconds(time / 2 + 0.05f);
    EXPECT_NEAR(e.plane->transform().position().y, c.y, 1e-4f) << "floor " << c.floor;
  }
}

TEST_F(ElevatorTest, AnElevatorTriggerTakesOnlyTheFirefighterOntoThePlatform) {
  StartGame(1);
  auto* zone = engine::SceneObject::Create("ElevatorZone");
  zone->transform().SetPosition({3.0f, 0.5f, -5.0f});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize(glm::vec3(1.0f));
  box->SetTrigger(true);
  zone->AddComponent<ElevatorProxy>();
  // A crate dropped through it is no firefighter.
  auto* crate = engine::SceneObject::Create("Crate");
  crate->transform().SetPosition({3.0f, 3.0f, -5.0f});
  crate->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.3f));
  crate->AddComponent<engine::RigidBody>();
  // Gives the crate time to fall through the zone; the player's state must not react to it.
  Seconds(1.0f);
  EXPECT_EQ(P().state, PlayerState::Square);

  PlaceAt({3.0f, 0.0f, -3.0f});
  Hold({0, 300});
  // Stops on the very frame the state changes, and gives up after 60 frames so that a trigger that
  // does not fire fails the check below instead of hanging.
  for (int i = 0; i < 60 && P().state == PlayerState::Square; ++i) Frames(1);
  Up();  // held on, the swipe would ride on up once there
  EXPECT_EQ(P().state, PlayerState::Elevator);
  // The walk onto the platform is a scripted move, so the position is final only once it is over.
  WaitWhileBusy();
  EXPECT_LT(glm::distance(Pos(), glm::vec3(3.0f, 0.5f, -5.0f)), 1e-3f) << "walked to the trigger's own place";
}

TEST_F(ElevatorTest, TheSprayHolderTurnsBetweenItsTwoOrientationsAndTheFigureSpraysOrIdles) {
  PlayerView& view = Figure();
  engine::Animator& anim = *view.anim;
  engine::Transform& holder = *view.psWater->transform().parent();
  EXPECT_FALSE(view.psWater->gameObject().activeSelf()) << "no spray at the start";
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared:
  // near 1 means the same orientation whichever sign the turn ends on.
  const float normalGap = std::abs(glm::dot(holder.localRotation(), engine::Transform::EulerToQuat(view.normalEul)));
  EXPECT_GT(normalGap, 0.9999f);

  view.SetWater(true);
  EXPECT_TRUE(view.psWater->gameObject().activeSelf());
  // The holder turns and the animation blends over time, and 0.4 s is enough for both to finish.
  Seconds(0.4f);
  EXPECT_GT(std::abs(glm::dot(holder.localRotation(), view.waterlQua)), 0.9999f);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Right_fire");
  view.SetWater(true);  // every frame while spraying: nothing new
  Seconds(0.2f);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Right_fire");

  view.SetWater(false);
  Seconds(0.4f);
  EXPECT_GT(std::abs(glm::dot(holder.localRotation(), view.normalQua)), 0.9999f);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Idle");

  // A figure left in the spray pose without spraying goes back to idle.
  anim.Play("Right_fire");
  view.SetWater(false);
  Seconds(0.3f);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Idle");
}

TEST_F(ElevatorTest, KickingLetsTheUpperLayerGoAndIdleTakesItBack) {
  PlayerView& view = Figure();
  engine::Animator& anim = *view.anim;
  ASSERT_EQ(view.layerIndex, 1);
  view.OpenDoor();
  // Read before any frame runs, so the weight has to drop within OpenDoor itself; otherwise the
  // upper layer would cover the start of the kick.
  EXPECT_EQ(anim.GetLayerWeight(view.layerIndex), 0.0f);
  Frames(6);  // past the short blend into the kick
  EXPECT_EQ(anim.GetCurrentStateName(0), "Kick");
  view.SetIdle();
  // The weight is back at once, while the base layer still needs a short blend to reach Idle.
  EXPECT_EQ(anim.GetLayerWeight(view.layerIndex), 1.0f);
  Seconds(0.3f);
  EXPECT_EQ(anim.GetCurrentStateName(0), "Idle");
}

}  // namespace
}  // namespace player_test
