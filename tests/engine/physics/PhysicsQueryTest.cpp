// Box casts and rays: layer masks, the caller's fixed buffer, shapes with their scale, and a
// scene changed since the last step.
#include <array>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::SceneObject;

// Builds small scenes from cubes and single shapes, then casts boxes and rays through them along z
// and compares hits with distances worked out by hand. GuardedHits surrounds the caller's buffer
// with marked entries, so the box cast tests can check both the returned count and that nothing
// else was written. Most tests query without running a physics step, so a query has to pick up
// new, moved and disabled colliders by itself.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Hits with a guard entry either side, so a write outside the given range shows.
  struct GuardedHits {
    // Distances along a cast are not negative, so this mark cannot be mistaken for a result. It is
    // stored and compared unchanged, which makes an exact comparison sound.
    static constexpr float kGuard = -12345.0f;
    // Two extra entries, one for each guard: with n = 4 the caller gets slots 1 to 4, and slots 0
    // and 5 are watched.
    explicit GuardedHits(int n) : slots(n + 2) {
      for (auto& h : slots) h.distance = kGuard;
    }
    RaycastHit* data() { return slots.data() + 1; }
    bool GuardsIntact() const { return slots.front().distance == kGuard && slots.back().distance == kGuard; }
    std::vector<RaycastHit> slots;
  };

  static uint32_t Mask(const char* layer) { return engine::Layers::GetMask({layer}); }
};

TEST_F(PhysicsQueryTest, BoxCastSeesTheObstacleAheadAndLooksThroughDefaultCubes) {
  Cube("Crate", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f), "Default");
  SceneObject* obstacle = Cube("Barrier", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), "Obstacle");
  GuardedHits hits(4);

  // The crate at z = 2 lies in the path, but its layer is not in the mask, so the cast goes on to
  // the barrier.
  int n = Physics::BoxCast(glm::vec3(0.0f), glm::vec3(0.25f), {0.0f, 0.0f, 1.0f}, hits.data(), 4, 10.0f, Mask("Obstacle"));

  ASSERT_EQ(n, 1);
  const RaycastHit& hit = hits.data()[0];
  EXPECT_EQ(&hit.collider->gameObject(), obstacle);
  // Distance is how far the box's centre travels: the barrier's near face is at 4.5 and the cast
  // box reaches 0.25 ahead of its centre, giving 4.25.
  EXPECT_NEAR(hit.distance, 5.0f - 0.5f - 0.25f, 0.02f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hits.data()[1].distance, GuardedHits::kGuard) << "entries past the count stay untouched";
  EXPECT_TRUE(hits.GuardsIntact());
}

TEST_F(PhysicsQueryTest, BoxCastWithNothingInReachFindsNothing) {
  Cube("Barrier", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f), "Obstacle");
  struct Case {
    const char* what;
    glm::vec3 direction;
    float maxDistance;
  };
  // The barrier is met after 4.25, so a reach of 4 falls just short. A zero direction or zero
  // distance has to give no hits. All layers are allowed, so the mask is not what hides the
  // barrier.
  for (Case c : {Case{"too short", {0, 0, 1}, 4.0f}, Case{"facing away", {0, 0, -1}, 10.0f},
                 Case{"no direction", {0, 0, 0}, 10.0f}, Case{"no distance", {0, 0, 1}, 0.0f}}) {
    SCOPED_TRACE(c.what);
    GuardedHits hits(2);
    EXPECT_EQ(Physics::BoxCast(glm::vec3(0.0f), glm::vec3(0.25f), c.direction, hits.data(), 2, c.maxDistance,
                               Physics::kAllLayers),
              0);
    EXPECT_EQ(hits.data()[0].distance, GuardedHits::kGuard);
    EXPECT_TRUE(hits.GuardsIntact());
  }
}

TEST_F(PhysicsQueryTest, BoxCastKeepsTheNearestHitsThatFitTheBuffer) {
  // Made far to near, so the cast does not meet them in order.
  for (int i = 5; i >= 1; --i) Cube("Barrier" + std::to_string(i), {0.0f, 0.0f, 2.0f * i}, glm::vec3(1.0f), "Obstacle");
  GuardedHits hits(2);

  // The reach of 20 covers all five barriers, at z = 2 to 10, but only two fit. The cast must keep
  // the nearest two, nearest first, not the first two it happens to meet.
  int n = Physics::BoxCast(glm::vec3(0.0f), glm::vec3(0.25f), {0.0f, 0.0f, 1.0f}, hits.data(), 2, 20.0f, Mask("Obstacle"));

  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits.data()[0].collider->gameObject().name(), "Barrier1");
  EXPECT_EQ(hits.data()[1].collider->gameObject().name(), "Barrier2");
  EXPECT_TRUE(hits.GuardsIntact());
}

TEST_F(PhysicsQueryTest, CasterIsNotHitByItsOwnColliders) {
  SceneObject* player = Player(glm::vec3(0.0f), glm::vec3(0.0f));
  // A child with its own collider, placed in the path ahead of the body, so ignoring only the
  // player's own capsule would not be enough.
  SceneObject* hand = SceneObject::Create("Hand", &player->transform());
  hand->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.2f));
  hand->transform().SetLocalPosition({0.0f, 1.0f, 0.5f});
  Cube("Barrier", {0.0f, 1.0f, 3.0f}, glm::vec3(1.0f));
  std::array<RaycastHit, 4> hits;

  // The box starts inside the player's capsule. Passing the player as the last argument leaves out
  // its colliders and those of its children; the quaternion before it means no rotation.
  int n = Physics::BoxCast({0.0f, 1.0f, 0.0f}, glm::vec3(0.1f), {0.0f, 0.0f, 1.0f}, hits.data(), 4, 5.0f,
                           Physics::kAllLayers, glm::quat(1, 0, 0, 0), player);

  ASSERT_EQ(n, 1);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Barrier");
}

// A ray down the z axis onto each shape: where it meets the surface shows size, scale and centre.
TEST_F(PhysicsQueryTest, RayMeetsEachShapeWhereItsScaledSurfaceIs) {
  using engine::CapsuleCollider;
  struct Case {
    const char* what;
    int kind;  // 0 box, 1 sphere, 2 capsule along y, 3 capsule along z
    glm::vec3 scale;
    glm::vec3 center;
    float surfaceZ;
  };
  // Scale applies to the centre as well as the size: in the third case the centre moves to 0.5 x 2
  // = 1 and the half size grows to 1, so the near face is at 0. A sphere of radius 0.5 scaled by 3
  // gives -1.5.
  const Case cases[] = {
      {"unit box", 0, glm::vec3(1.0f), glm::vec3(0.0f), -0.5f},
      {"box scaled 2 along z", 0, {1.0f, 1.0f, 2.0f}, glm::vec3(0.0f), -1.0f},
      {"box with its centre moved back", 0, glm::vec3(2.0f), {0.0f, 0.0f, 0.5f}, 0.0f},
      {"sphere takes its largest scale", 1, {1.0f, 3.0f, 1.0f}, glm::vec3(0.0f), -1.5f},
      {"capsule across the ray", 2, glm::vec3(1.0f), glm::vec3(0.0f), -0.5f},
      {"capsule along the ray, caps included", 3, glm::vec3(1.0f), glm::vec3(0.0f), -1.0f},
      {"capsule along the ray, scaled", 3, {1.0f, 1.0f, 1.5f}, glm::vec3(0.0f), -1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the engine for each case, or the shape from the previous one would still stand in the
    // ray's way.
    SetUp();
    SceneObject* o = SceneObject::Create("Shape");
    o->transform().SetLocalScale(c.scale);
    engine::Collider* collider;
    if (c.kind == 0) {
      collider = o->AddComponent<engine::BoxCollider>();
    } else if (c.kind == 1) {
      collider = o->AddComponent<engine::SphereCollider>();
    } else {
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.5f);
      // The height includes the round caps, so along its axis the capsule reaches 1 from the
      // centre, not 1 plus the radius.
      capsule->SetHeight(2.0f);
      if (c.kind == 3) capsule->SetDirection(CapsuleCollider::Direction::Z);
      collider = capsule;
    }
    collider->SetCenter(c.center);
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}, 20.0f, Physics::kAllLayers, hit));

    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.point.z, c.surfaceZ, 1e-3f);
    // The ray starts at z = -10, so a surface at -1.5 is met after 8.5.
    EXPECT_NEAR(hit.distance, 10.0f + c.surfaceZ, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(PhysicsQueryTest, RayOntoANamedLayerPassesEverythingElse) {
  Cube("Crate", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f), "Default");
  SceneObject* floor = Cube("Target", {0.0f, 0.0f, 6.0f}, glm::vec3(1.0f), "Obstacle");
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, 100.0f, Mask("Obstacle"), hit));
  EXPECT_EQ(&hit.collider->gameObject(), floor);
  // Nothing in the scene is on this layer, so the same ray finds no hit.
  EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, 100.0f, Mask("Water"), hit));
}

// Templates are built, then placed: a query right after must see the object where it now is.
TEST_F(PhysicsQueryTest, QueriesSeeObjectsCreatedOrMovedSinceTheLastStep) {
  SceneObject* cube = Cube("Crate", glm::vec3(0.0f), glm::vec3(1.0f));
  cube->transform().SetPosition({0.0f, 0.0f, 4.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, 10.0f, Physics::kAllLayers, hit));
  // The near face is at 4 - 0.5 = 3.5, although no step has run since the cube was moved from the
  // origin.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

  // Lets physics take in the first position, so the next move tests an existing collider and not a
  // new one. A stale pose would still report 3.5 where 6.5 is due.
  RunFor(0.1f);
  cube->transform().SetPosition({0.0f, 0.0f, 7.0f});
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, 10.0f, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);

  // Disabling must also count at once, with no step in between.
  cube->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(glm::vec3(0.0f), {0.0f, 0.0f, 1.0f}, 10.0f, Physics::kAllLayers, hit));
}

}  // namespace
}  // namespace physics_test
