// Trigger volumes: one enter and one exit per overlap, for bodies walked or tweened through them,
// and nothing stale when an object leaves the scene mid-overlap.
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/TransformTweens.h"
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::SceneObject;

// Drives objects into, through and out of trigger zones and compares what both sides were told.
// TriggerLog components record the callbacks in order, LogOf fetches an object's log, and
// Count(true) and Count(false) give its enters and exits. Callbacks arrive while RunFor advances
// the world, so the tests change the scene between runs and read the logs afterwards. The world's
// overlapCount shows whether a finished overlap was also forgotten internally.
class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, BodyWalkedThroughATriggerGetsOneEnterAndOneExitNamingTheOtherSide) {
  Ground();
  SceneObject* player = Player({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 4.5f});
  SceneObject* zone = Zone({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f});

  RunFor(2.0f);

  ASSERT_GT(player->transform().position().z, 2.0f) << "the player walked right through";
  const auto& seen = LogOf(player).entries;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].enter);
  EXPECT_EQ(seen[0].otherTag, "Zone");
  EXPECT_FALSE(seen[1].enter);
  EXPECT_EQ(seen[1].otherTag, "Zone");
  const auto& zoneSaw = LogOf(zone).entries;
  ASSERT_EQ(zoneSaw.size(), 2u);
  EXPECT_TRUE(zoneSaw[0].enter);
  EXPECT_EQ(zoneSaw[0].otherTag, "Player");
  EXPECT_FALSE(zoneSaw[1].enter);
  EXPECT_EQ(engine::PhysicsWorld::Get().overlapCount(), 0);
}

// Only something with a body sets a trigger off; a bare collider slid by a tween is scenery.
TEST_F(TriggerTest, TweenedKinematicBodyEntersButTweenedBareColliderDoesNot) {
  struct Case {
    bool withBody;
    int enters;
  };
  for (Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.withBody ? "kinematic body" : "bare collider");
    SetUp();
    SceneObject* zone = Zone({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    SceneObject* mover = Cube("Mover", {0.0f, 0.5f, -5.0f}, {0.5f, 0.5f, 0.5f});
    mover->SetTag("Mover");
    if (c.withBody) mover->AddComponent<engine::RigidBody>()->SetKinematic(true);
    // The mover's half depth is 0.25 and the zone's is 0.5, so they first touch when the mover's
    // centre reaches z = -0.75. The tween ends at the zone's centre, so the mover is still inside
    // when the run stops half a second later, which is why no exit is expected in either case.
    engine::DOMove(mover->transform(), {0.0f, 0.5f, 0.0f}, 1.0f);

    RunFor(1.5f);

    ASSERT_EQ(LogOf(zone).Count(true), c.enters);
    EXPECT_EQ(LogOf(zone).Count(false), 0);
    if (c.enters) EXPECT_EQ(LogOf(zone).entries[0].otherTag, "Mover");
  }
}

TEST_F(TriggerTest, ObjectDestroyedInsideATriggerCrashesNothingAndIsNeverNamedAgain) {
  enum class Gone { Zone, Player, ZoneFromItsOwnCallback };
  for (Gone gone : {Gone::Zone, Gone::Player, Gone::ZoneFromItsOwnCallback}) {
    SCOPED_TRACE(static_cast<int>(gone));
    SetUp();
    Ground();
    SceneObject* player = Player({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    SceneObject* zone = Zone({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // A pickup that removes itself the moment it is touched.
    struct SelfDestruct : engine::Component {
      void OnTriggerEnter(engine::Collider&) override { SceneObject::Destroy(&gameObject()); }
    };
    if (gone == Gone::ZoneFromItsOwnCallback) zone->AddComponent<SelfDestruct>();

    RunFor(0.1f);
    // This must hold even when the zone asks for its own destruction during the same overlap: the
    // player still gets its enter.
    ASSERT_EQ(LogOf(player).Count(true), 1);
    SceneObject* survivor = player;
    if (gone == Gone::Zone) SceneObject::Destroy(zone);
    if (gone == Gone::Player) {
      SceneObject::Destroy(player);
      survivor = zone;
    }
    // The count is taken after Destroy and before the next step, so an exit sent for the destroyed
    // partner would make the log grow. Destruction therefore ends an overlap silently, unlike
    // deactivation, which gives the other side an exit.
    const size_t heard = LogOf(survivor).entries.size();

    RunFor(0.5f);

    EXPECT_EQ(LogOf(survivor).entries.size(), heard) << "no callback may name a destroyed collider";
    EXPECT_EQ(engine::PhysicsWorld::Get().overlapCount(), 0);
  }
}

// Deactivating pairs the enter with an exit for whoever is still in play; coming back inside enters again.
TEST_F(TriggerTest, DeactivatedInsideATriggerGivesTheOtherSideItsExit) {
  Ground();
  SceneObject* player = Player({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  SceneObject* zone = Zone({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  RunFor(0.1f);
  ASSERT_EQ(LogOf(zone).Count(true), 1);

  player->SetActive(false);
  RunFor(0.1f);
  EXPECT_EQ(LogOf(zone).Count(false), 1);
  // The exit goes to one side only, so the player's log ends with two enters and no exit; code
  // that pairs them must allow for this.
  EXPECT_EQ(LogOf(player).Count(false), 0) << "an inactive object hears nothing";

  player->SetActive(true);
  RunFor(0.1f);
  EXPECT_EQ(LogOf(zone).Count(true), 2);
  EXPECT_EQ(LogOf(player).Count(true), 2);
}

TEST_F(TriggerTest, ThrowingCallbackIsLoggedAndTheOthersStillHearTheEnter) {
  struct Thrower : engine::Component {
    void OnTriggerEnter(engine::Collider&) override { throw std::runtime_error("hose jammed"); }
  };
  Ground();
  SceneObject* player = Player({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  SceneObject* zone = Zone({0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  zone->AddComponent<Thrower>();
  // Zone already attached a log of its own, so this one is second in the list that GetComponents
  // fills, and logs[1] proves that delivery went on past the exception.
  zone->AddComponent<TriggerLog>();  // after the thrower
  engine::LogCapture log;

  RunFor(0.1f);

  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "OnTriggerEnter"));
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "hose jammed"));
  std::vector<TriggerLog*> logs;
  zone->GetComponents(logs);
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[1]->Count(true), 1);
  EXPECT_EQ(LogOf(player).Count(true), 1);
}

}  // namespace
}  // namespace physics_test
