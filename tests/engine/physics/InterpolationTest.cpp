// Interpolating bodies: drawn evenly between physics steps at 60 and 30 frames per second, seen at
// their physics pose by fixed steps, and a move made by code between steps stands.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;
using engine::SceneObject;

// Remembers where its object stood at every fixed step.
class StepProbe : public engine::Component {
 public:
  void FixedUpdate() override { seen.push_back(transform().position()); }
  std::vector<glm::vec3> seen;
};

class InterpolationTest : public PhysicsTest {
 protected:
  // A weightless crate gliding along +x at 4.5 units per second.
  static SceneObject* Glider(bool interpolate) {
    SceneObject* o = Cube("Glider", {0.0f, 2.0f, 0.0f}, glm::vec3(0.5f));
    auto* body = o->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetInterpolate(interpolate);
    o->AddComponent<Walker>()->velocity = {4.5f, 0.0f, 0.0f};
    return o;
  }
};

TEST_F(InterpolationTest, DrawnPositionAdvancesEvenlyEveryFrameAtSixtyAndThirtyFramesPerSecond) {
  struct Case {
    float frame;
    bool interpolate;
    bool even;
  };
  for (const Case c : {Case{1.0f / 60.0f, true, true}, Case{1.0f / 30.0f, true, true},
                       Case{1.0f / 60.0f, false, false}}) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " s, interpolate " << c.interpolate);
    SetUp();
    SceneObject* o = Glider(c.interpolate);
    for (int i = 0; i < 10; ++i) engine::Engine::Get().RunFrame(c.frame);  // under way
    float last = o->transform().position().x;
    float minStep = 1e9f, maxStep = 0.0f;
    for (int i = 0; i < 60; ++i) {
      engine::Engine::Get().RunFrame(c.frame);
      const float x = o->transform().position().x;
      minStep = std::min(minStep, x - last);
      maxStep = std::max(maxStep, x - last);
      last = x;
    }
    const float expected = 4.5f * c.frame;
    if (c.even) {
      EXPECT_NEAR(minStep, expected, expected * 0.05f);
      EXPECT_NEAR(maxStep, expected, expected * 0.05f);
    } else {
      EXPECT_LT(minStep, expected * 0.5f) << "without interpolation some frames stand still";
    }
  }
}

TEST_F(InterpolationTest, FixedStepsSeeThePhysicsPoseAndTheBodyKeepsItsPace) {
  SceneObject* o = Glider(true);
  auto* probe = o->AddComponent<StepProbe>();
  for (int i = 0; i < 90; ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);  // 1.5 s, 75 steps
  ASSERT_GE(probe->seen.size(), 70u);
  for (size_t i = 1; i < probe->seen.size(); ++i) {
    ASSERT_NEAR(probe->seen[i].x - probe->seen[i - 1].x, 4.5f * kStep, 1e-3f) << "step " << i;
  }
  // Drawn a little behind the last step, never ahead of it.
  const float drawn = o->transform().position().x;
  EXPECT_LE(drawn, probe->seen.back().x + 4.5f * kStep + 1e-4f);
  EXPECT_NEAR(drawn, 4.5f * 1.5f, 4.5f * kStep * 1.5f);
}

TEST_F(InterpolationTest, AMoveByCodeBetweenStepsStandsAndIsNotBlendedWith) {
  SceneObject* o = Glider(true);
  for (int i = 0; i < 7; ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);
  o->transform().SetPosition({-5.0f, 2.0f, 0.0f});  // a restart, as frame code does it
  engine::Engine::Get().RunFrame(1.0f / 60.0f);
  const float x = o->transform().position().x;
  EXPECT_GE(x, -5.0f - 1e-4f);
  EXPECT_LT(x, -5.0f + 4.5f * 2.0f * kStep) << "no blend back toward where it was";
  engine::Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_GT(o->transform().position().x, x) << "and it glides on from there";
}

}  // namespace
}  // namespace physics_test
