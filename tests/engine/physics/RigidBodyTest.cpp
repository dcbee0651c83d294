// Rigid bodies: walls stop them, kinematic switches keep them in place, gravity and rotation locks
// do what they say, and moving a body's transform from code teleports it.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;
using engine::SceneObject;

// Steps small scenes through simulated time and checks where bodies end up and how fast they move.
// The tests place objects with the fixture's helpers, set a body's switches or velocity, advance
// the world with RunFor and then read the transform or the RigidBody. Bounds and tolerances stand
// in for exact values, since stepping and contacts leave small differences.
class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, PlayerWalkingAtRunningSpeedStopsAgainstAWall) {
  Ground();
  SceneObject* player = Player({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 4.5f});
  Cube("Wall", {0.0f, 1.5f, 0.0f}, {4.0f, 3.0f, 0.2f});  // near face at z = -0.1

  // Unhindered, 4.5 units a second for 3 seconds would carry the player from z = -3 to 10.5, so a
  // capsule that slipped through the wall would end up well beyond it.
  RunFor(3.0f);

  const glm::vec3 p = player->transform().position();
  EXPECT_LT(p.z, -0.1f - 0.3f + 0.05f) << "the capsule (radius 0.3) must not sink into the wall";
  EXPECT_GT(p.z, -0.6f) << "but it did walk up to it";
  EXPECT_NEAR(p.y, 0.0f, 0.05f) << "standing on the ground";
}

TEST_F(RigidBodyTest, SwitchingToKinematicAndBackKeepsThePositionAndStopsTheBody) {
  SceneObject* o = Cube("Crate", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f));
  auto* body = o->AddComponent<RigidBody>();
  body->SetUseGravity(false);
  body->SetVelocity({3.0f, 0.0f, 0.0f});
  RunFor(0.5f);
  const glm::vec3 where = o->transform().position();
  // At 3 units a second the crate should be near x = 1.5 by now; without this check a body that
  // never moved would pass the comparisons below.
  ASSERT_GT(where.x, 1.0f);

  body->SetKinematic(true);
  RunFor(0.5f);
  EXPECT_NEAR(glm::distance(o->transform().position(), where), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);

  body->SetKinematic(false);
  RunFor(0.5f);
  EXPECT_NEAR(glm::distance(o->transform().position(), where), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-4f);
}

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseItAndTheGroundCatchesThem) {
  for (bool gravity : {true, false}) {
    SCOPED_TRACE(gravity ? "gravity on" : "gravity off");
    // gtest has already called SetUp once, so it runs again here with no TearDown in between and
    // must tolerate that.
    SetUp();
    Ground();
    SceneObject* o = Cube("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
    o->AddComponent<RigidBody>()->SetUseGravity(gravity);
    RunFor(2.0f);
    EXPECT_NEAR(o->transform().position().y, gravity ? 0.5f : 3.0f, 0.03f);
  }
}

TEST_F(RigidBodyTest, RotationLocksHoldOnlyTheirAxis) {
  struct Case {
    glm::bvec3 locks;
    bool turns;
  };
  for (Case c : {Case{glm::bvec3(false), true}, Case{{false, false, true}, false}, Case{{true, true, false}, true}}) {
    SCOPED_TRACE(testing::Message() << c.locks.x << c.locks.y << c.locks.z);
    SetUp();
    SceneObject* o = Cube("Crate", glm::vec3(0.0f), glm::vec3(1.0f));
    auto* body = o->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(c.locks);
    body->SetAngularVelocity({0.0f, 0.0f, 3.0f});  // a roll about z
    RunFor(0.5f);
    // 3 radians a second for 0.5 seconds gives about 1.5 radians: above the bound of 1, and short
    // of half a turn, so the angle has not wrapped.
    const float turned = glm::angle(o->transform().rotation());
    if (c.turns) {
      EXPECT_GT(turned, 1.0f);
    } else {
      EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
  }
}

// The game puts the player back at its restart position by moving the transform.
TEST_F(RigidBodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
  Ground();
  SceneObject* player = Player({5.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f});
  RunFor(0.5f);

  player->transform().SetPosition({0.0f, 0.0f, -8.0f});
  RunFor(0.2f);

  // Counted from the new position, 0.2 seconds at 1 unit a second gives x = 0.2; a body that
  // ignored the move would be near x = 5.7.
  const glm::vec3 p = player->transform().position();
  EXPECT_NEAR(p.z, -8.0f, 1e-3f);
  EXPECT_NEAR(p.x, 0.2f, 0.05f);
  EXPECT_NEAR(player->GetComponent<RigidBody>()->velocity().x, 1.0f, 0.1f);
}

TEST_F(RigidBodyTest, ClearingTheSceneEmptiesTheWorldWhateverOrderComponentsDie) {
  Ground();
  SceneObject* player = Player({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
  Zone({0.0f, 1.0f, 0.0f}, glm::vec3(2.0f));
  // The body before its collider this time, and a trigger riding on a child.
  SceneObject* crate = SceneObject::Create("Crate");
  crate->transform().SetPosition({5.0f, 3.0f, 0.0f});
  crate->AddComponent<RigidBody>();
  crate->AddComponent<engine::BoxCollider>();
  SceneObject* sensor = SceneObject::Create("Sensor", &player->transform());
  sensor->AddComponent<engine::BoxCollider>()->SetTrigger(true);
  RunFor(0.1f);
  // Ground, player, zone, crate and sensor make five: the crate's body and collider share one
  // collision object, while the sensor counts apart from its parent.
  ASSERT_EQ(engine::PhysicsWorld::Get().collisionObjectCount(), 5);

  engine::Engine::Get().Reset();
  RunFor(0.1f);

  EXPECT_EQ(engine::PhysicsWorld::Get().collisionObjectCount(), 0);
  EXPECT_EQ(engine::PhysicsWorld::Get().overlapCount(), 0);
}

}  // namespace
}  // namespace physics_test
