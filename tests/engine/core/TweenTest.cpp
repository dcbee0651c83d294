// Tweens: eased values over time, scaled and unscaled clocks, delays, killing, lost targets and chained completions.
#include "engine/core/Tween.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "tests/engine/core/CoreFixture.h"

namespace core_test {
namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Tween;
using Lines = std::vector<std::string>;

// Steps the engine by hand with Frame and Frames and checks what running tweens wrote. Setup makes
// one scene object that tweens are tied to, and ZeroToTen gives a ready float tween whose setter
// writes the shared value_. A typical test builds tweens, chains options onto the returned handle,
// runs quarter-second frames and then reads value_, its own locals or the transform. Tweens
// advance only inside a frame, so order matters: options and kills come before the frames they
// should affect.
class TweenTest : public CoreTest {
 protected:
  SceneObject* target_ = nullptr;
  float value_ = 0.0f;

  void SetUp() override {
    CoreTest::SetUp();
    target_ = SceneObject::Create("Target");
  }
  Tween ZeroToTen(float duration) {
    return Tween::Float(target_, 0.0f, 10.0f, duration, [this](float v) { value_ = v; });
  }
};

TEST_F(TweenTest, EasedValuesAtGivenTimes) {
  struct Case {
    Ease ease;
    float at25, at50, at75;
  };
  const Case cases[] = {
      {Ease::OutQuad, 4.375f, 7.5f, 9.375f},  // the default: fast start, soft landing
      {Ease::Linear, 2.5f, 5.0f, 7.5f},
  };
  for (const Case& c : cases) {
    // A leftover 10 from the previous case must not pass for a result of this one.
    value_ = -1.0f;
    bool done = false;
    Tween t = ZeroToTen(1.0f);
    // OutQuad is left unset on purpose, so its row tests the default ease: 1 - (1 - 0.25)^2 =
    // 0.4375, or 4.375 of 10.
    if (c.ease != Ease::OutQuad) t.SetEase(c.ease);
    t.OnComplete([&] { done = true; });
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value_, c.at25);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value_, c.at50);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value_, c.at75);
    EXPECT_FALSE(done);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value_, 10.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameClockIsPaused) {
  float scaled = 0.0f, unscaled = 0.0f;
  Tween::Float(target_, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tween::Float(target_, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  // Two paused frames add 0 to the scaled tween and 2 x 0.25 = 0.5 to the unscaled one. At scale
  // 2, one more frame adds 0.5 to the first but still 0.25 to the second.
  engine::Time::SetTimeScale(0.0f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
  engine::Time::SetTimeScale(2.0f);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.5f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, ADelayedTweenStartsLaterFromWhereThingsAreThen) {
  target_->transform().SetPosition({1, 0, 0});
  engine::DOMoveX(target_->transform(), 5.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frame(0.25f);
  target_->transform().SetPosition({3, 0, 0});  // moved by something else while the tween waits
  Frame(0.25f);
  EXPECT_FLOAT_EQ(target_->transform().position().x, 3.0f);
  // The start is read when the delay ends, so halfway from 3 to 5 is 4. A start taken at creation,
  // 1, would give 3 here.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(target_->transform().position().x, 4.0f);
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(target_->transform().position().x, 5.0f);
}

TEST_F(TweenTest, KillStopsWithoutTheCompletionUnlessAskedToComplete) {
  int completions = 0;
  Tween plain = ZeroToTen(1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(2, 0.25f);
  plain.Kill();
  EXPECT_FALSE(plain.IsActive());
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(value_, 5.0f);
  EXPECT_EQ(completions, 0);

  // Still inside its five-second delay, so Kill(true) has to write the end value and run the
  // completion for a tween that never began.
  Tween finished = ZeroToTen(1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
  finished.Kill(true);
  EXPECT_FLOAT_EQ(value_, 10.0f);
  EXPECT_EQ(completions, 1);
  finished.Kill(true);  // already gone
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweensQuietly) {
  int completions = 0;
  engine::DOMove(target_->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  engine::DOScale(target_->transform(), 3.0f, 1.0f).OnComplete([&] { ++completions; });
  Frame(0.25f);
  SceneObject::Destroy(target_);
  // Two seconds outlast both one-second tweens, so a completion that still fired would be counted.
  Frames(8, 0.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionThatStartsNewTweensLetsThemBeginNextFrame) {
  // Slots are reused through a free list; a tween made in a completion must not run in the pass that made it,
  // whichever slot it lands in.
  float a = -1.0f, b = -1.0f;
  ZeroToTen(0.5f).SetEase(Ease::Linear).OnComplete([&] {
    Tween::Float(target_, 10.0f, 20.0f, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear);
    Tween::Float(target_, 10.0f, 20.0f, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear);
  });
  // Made and killed at once, these leave two free slots for the tweens the completion creates.
  ZeroToTen(5.0f).Kill();
  ZeroToTen(5.0f).Kill();
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value_, 10.0f);
  EXPECT_FLOAT_EQ(a, -1.0f);
  EXPECT_FLOAT_EQ(b, -1.0f);
  // One frame moves each by a quarter of 10, to 12.5. A tween run in the pass that made it would
  // have left -1 a frame earlier.
  Frame(0.25f);
  EXPECT_FLOAT_EQ(a, 12.5f);
  EXPECT_FLOAT_EQ(b, 12.5f);
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(a, 20.0f);
  EXPECT_FLOAT_EQ(b, 20.0f);
}

TEST_F(TweenTest, AnUpdateMayKillItsOwnTween) {
  auto name = std::make_shared<std::string>("ladder");
  std::string seen;
  // Declared before it is assigned because the closure captures it by reference and reads it only
  // once frames run.
  Tween self;
  self = Tween::Float(target_, 0.0f, 1.0f, 1.0f, [&self, &seen, name](float v) {
    // The default ease gives 0.4375 after a quarter of the time, so the kill happens in the first
    // frame.
    if (v > 0.2f) self.Kill();
    seen = *name;  // the closure is still in use after the kill
  });
  Frames(3, 0.25f);
  EXPECT_EQ(seen, "ladder");
  EXPECT_FALSE(self.IsActive());
  // Only the local pointer is left: the killed tween has released its closure and the copy of name
  // inside it.
  EXPECT_EQ(name.use_count(), 1);
}

TEST_F(TweenTest, TheLaterOfTwoTweensOfOneValueHasTheLastWordWhicheverSlotItReuses) {
  // Free slots at the front: the later tween reuses one of them.
  for (int i = 0; i < 3; ++i) ZeroToTen(1.0f);
  Frame(0.01f);
  Tween::KillAll(target_);
  Tween first = Tween::Float(target_, 0.0f, 10.0f, 2.0f, [this](float v) { value_ = v; });
  Frame(0.5f);
  // The two ranges do not overlap, so any value above 100 shows that this tween wrote last in the
  // frame.
  Tween later = Tween::Float(target_, 100.0f, 200.0f, 1.0f, [this](float v) { value_ = v; });
  Frame(0.25f);
  EXPECT_GT(value_, 100.0f) << "the later tween is applied after the earlier one";
  Frame(0.25f);
  EXPECT_GT(value_, 100.0f);
  EXPECT_TRUE(first.IsActive());
  EXPECT_TRUE(later.IsActive());
}

TEST_F(TweenTest, RotationTweensTakeTheShortWay) {
  target_->transform().SetEulerAngles({0, 350, 0});
  engine::DORotate(target_->transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  // Halfway along the 20 degree path through 360 the yaw is 0; the long way round would put it at
  // 180.
  Frames(2, 0.25f);
  float yaw = target_->transform().eulerAngles().y;
  // Folds yaw into -180 to 180, so that 359.9999 counts as close to 0.
  EXPECT_NEAR(yaw > 180.0f ? yaw - 360.0f : yaw, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace core_test
