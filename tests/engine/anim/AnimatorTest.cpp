// The animator on a walking figure: float and trigger transitions, blends that finish before the
// state name changes, triggers consumed once, layer weights, and enabling and disabling.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Time is counted in frames of 0.02 s, so a 0.1 s blend spans five of them. The fixture builds a
// small figure from an inline template, whose Animator takes its states and clips from the
// Anim/WalkingFigure controller among the assets. A test changes parameters or weights on the
// animator, runs engine frames, then reads state names and limb angles. Frames have to run between
// a change and its check, because the frame loop is what advances the states and poses.
constexpr float kFrame = 0.02f;

// Pitch of a limb in degrees, in (-180, 180].
float Pitch(const Transform& t) {
  // A backward swing read as 270 becomes 270 - 360 = -90, so the tests can compare signed angles
  // around the rest pose at 0.
  float x = t.localEulerAngles().x;
  return x > 180.0f ? x - 360.0f : x;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // The component types are registered before the template is parsed, since the JSON names
  // "Animator" as a string. Clearing the controller cache keeps a controller from an earlier test
  // out of this one.
  void SetUp() override {
    Engine::Get().Reset();
    Resources::SetRoot(BRIGADE_ASSETS_DIR);
    AnimatorController::ClearCache();
    RegisterAnimComponents();
    std::string error;
    auto figure = Template::Parse(R"({
      "name": "Figure",
      "components": [{"type": "Animator", "controller": "Anim/WalkingFigure"}],
      "children": [
        {"name": "Body", "position": [0, 1, 0], "children": [
          {"name": "ArmL", "position": [-0.3, 0.4, 0]}, {"name": "ArmR", "position": [0.3, 0.4, 0]}]},
        {"name": "LegL", "position": [-0.15, 0.5, 0]},
        {"name": "LegR", "position": [0.15, 0.5, 0]}]})",
                                  "Figure.json", &error);
    ASSERT_TRUE(figure) << error;
    root_ = figure->Instantiate();
    animator_ = root_->GetComponent<Animator>();
    ASSERT_NE(animator_->controller(), nullptr);
    upper_ = animator_->GetLayerIndex("UpperBody");
    ASSERT_EQ(upper_, 1);
  }
  void TearDown() override { Engine::Get().Reset(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().RunFrame(kFrame);
  }
  // Takes a slash-separated path below the root, such as "Body/ArmR". It must name an existing
  // part, because the result of Find is dereferenced at once.
  Transform& Part(const char* path) const { return *root_->transform().Find(path); }

  // These three describe the figure of the latest SetUp call and are replaced when SetUp runs
  // again; -1 is also what GetLayerIndex gives for an unknown layer.
  SceneObject* root_ = nullptr;
  Animator* animator_ = nullptr;
  int upper_ = -1;
};

TEST_F(AnimatorTest, SpeedMovesTheFigureFromIdleToRunAndBackAfterTheBlend) {
  Frames(5);
  EXPECT_TRUE(animator_->IsInState(0, "Idle"));
  EXPECT_FLOAT_EQ(Pitch(Part("LegL")), 0.0f) << "idle leaves the legs at rest";

  animator_->SetFloat("Speed", 3.0f);
  Frames(2);  // 0.04 s into a 0.1 s blend
  EXPECT_EQ(animator_->GetCurrentStateName(0), "Idle") << "the name changes when the blend completes";
  EXPECT_TRUE(animator_->IsInTransition(0));
  const float halfway = Pitch(Part("LegL"));
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 30.0f) << "mid-blend the leg is between rest and the run pose";

  // Seven frames since the change make 0.14 s, which is past the end of the 0.1 s blend.
  Frames(5);
  EXPECT_EQ(animator_->GetCurrentStateName(0), "Run");
  EXPECT_FALSE(animator_->IsInTransition(0));
  // The peak of the absolute angle is kept because the leg swings both ways. Sampling every 0.02 s
  // can miss the exact top, hence the tolerance of one degree.
  float swing = 0.0f;
  for (int i = 0; i < 25; ++i) {  // a whole stride
    Frames(1);
    swing = std::max(swing, std::abs(Pitch(Part("LegL"))));
  }
  EXPECT_NEAR(swing, 30.0f, 1.0f) << "running swings the legs";

  animator_->SetFloat("Speed", 0.0f);
  Frames(7);
  EXPECT_EQ(animator_->GetCurrentStateName(0), "Idle");
  EXPECT_NEAR(Pitch(Part("LegL")), 0.0f, 1e-3f) << "run's legs return to rest when idle does not animate them";
}

TEST_F(AnimatorTest, KickTriggerFiresOnceAndIsConsumed) {
  animator_->SetTrigger("Kick");
  Frames(1);
  EXPECT_EQ(animator_->GetCurrentStateName(upper_), "Kick");

  int kicksStarted = 0;
  // Starts as true so that the kick already running is not counted; the sum below grows only on a
  // change from not kicking to kicking.
  bool wasKicking = true;
  for (int i = 0; i < 100; ++i) {  // two seconds: the kick lasts 0.4 and blends out in 0.1
    Frames(1);
    const bool kicking = animator_->IsInState(upper_, "Kick");
    kicksStarted += kicking && !wasKicking;
    wasKicking = kicking;
  }
  EXPECT_EQ(kicksStarted, 0) << "a consumed trigger does not kick again";
  EXPECT_EQ(animator_->GetCurrentStateName(upper_), "None");

  animator_->SetTrigger("Kick");
  // No frame runs between setting and resetting, so the animator has no chance to act on the
  // trigger.
  animator_->ResetTrigger("Kick");
  Frames(5);
  EXPECT_EQ(animator_->GetCurrentStateName(upper_), "None") << "a reset trigger never fires";
}

// The kick swings the right arm to -90 degrees at 0.2 s; the upper layer adds it by its weight.
TEST_F(AnimatorTest, UpperLayerWeightScalesTheKickAndZeroRemovesIt) {
  for (float weight : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(weight);
    // Builds a new figure for each weight, so no kick or weight carries over from the previous
    // pass.
    SetUp();
    animator_->SetLayerWeight(upper_, weight);
    animator_->SetTrigger("Kick");
    Frames(11);  // the kick started on frame 1: 0.2 s in
    // The expected angles are -90, -45 and 0 degrees for the weights 1, 0.5 and 0.
    EXPECT_NEAR(Pitch(Part("Body/ArmR")), -90.0f * weight, 0.5f);
  }
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndGoesOnWhereItWasWhenEnabled) {
  animator_->SetFloat("Speed", 3.0f);
  Frames(10);
  ASSERT_TRUE(animator_->IsInState(0, "Run"));
  animator_->SetEnabled(false);
  const float held = Pitch(Part("LegL"));
  // The parameter changes while the animator is off: the state stays Run for now, and the new
  // speed takes effect once it is enabled again.
  animator_->SetFloat("Speed", 0.0f);
  Frames(20);
  // Exact equality is meant: a disabled animator must not write the leg's rotation at all.
  EXPECT_EQ(Pitch(Part("LegL")), held);
  EXPECT_TRUE(animator_->IsInState(0, "Run"));

  animator_->SetEnabled(true);
  Frames(7);
  EXPECT_TRUE(animator_->IsInState(0, "Idle"));
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
  LogCapture log;
  animator_->SetFloat("Kick", 1.0f);      // a trigger, not a float
  animator_->SetTrigger("Jump");          // not there at all
  animator_->Play("Dance");
  Frames(3);
  // One warning for each of the three bad calls; the frames that follow add none.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
  EXPECT_TRUE(animator_->IsInState(0, "Idle"));
  EXPECT_TRUE(animator_->IsInState(upper_, "None"));
  EXPECT_EQ(animator_->GetCurrentStateName(7), "");
  EXPECT_EQ(animator_->GetLayerIndex("Legs"), -1);
}

TEST_F(AnimatorTest, MissingControllerIsReportedAndTheFigureStaysPut) {
  LogCapture log;
  SceneObject* o = SceneObject::Create("Statue");
  auto* a = o->AddComponent<Animator>();
  a->SetControllerPath("Anim/NoSuchController");
  // Running frames shows that an animator with no controller gets through its updates.
  Frames(2);
  EXPECT_TRUE(log.HasPart(LogLevel::Warning, "Anim/NoSuchController"));
  EXPECT_EQ(a->controller(), nullptr);
  EXPECT_EQ(a->GetCurrentStateName(0), "");
}

}  // namespace
}  // namespace engine
