// The counting text: jumps, counts, lands exactly, restarts from what it shows, and jumps after hiding.
#include "game/ui/AnimText.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

// Drives the text by hand, one frame at a time. Frames are 0.05 s unless told otherwise, so the
// default count of 0.5 s takes ten of them.
class AnimTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    text_ = engine::SceneObject::Create("Counter")->AddComponent<AnimText>();
    // Runs one frame so that the component has started before a test sets a target.
    Frames(1);  // started
  }
  void TearDown() override { engine::Engine::Get().Reset(); }
  static void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(dt);
  }
  // The scene owns the component; the pointer is not valid after the engine is reset.
  AnimText* text_ = nullptr;
};

TEST_F(AnimTextTest, TheFirstTargetJumpsThenALargeChangeCountsInItsTimeAndLandsExactly) {
  text_->SetTarget(1000);
  EXPECT_EQ(text_->text(), "1000") << "fresh, the first target jumps";
  EXPECT_FALSE(text_->counting());

  text_->SetTarget(1500);
  EXPECT_TRUE(text_->counting());
  EXPECT_EQ(text_->text(), "1000") << "counting starts on the next frame";
  Frames(5);  // 0.25 of 0.5 s
  // Half of the time has passed: 1000 + 500 / 2 = 1250.
  EXPECT_EQ(text_->curValue, 1250);
  Frames(4);
  // Nine frames make 0.45 s, so the count is still running; the tenth completes it.
  EXPECT_TRUE(text_->counting());
  EXPECT_LT(text_->curValue, 1500);
  Frames(1);  // 0.5 s
  EXPECT_EQ(text_->text(), "1500");
  EXPECT_FALSE(text_->counting());
  Frames(3);
  EXPECT_EQ(text_->curValue, 1500) << "and stays";
}

TEST_F(AnimTextTest, SmallChangesJumpWhateverTheirDirection) {
  text_->SetTarget(1500);
  struct Case {
    int target;
    bool counts;
  };
  // Each case starts from the target before it, the first from 1500. The changes are +2, -3, -3,
  // +4 and -5, so a difference of up to 3 jumps and 4 already counts.
  const Case cases[] = {{1502, false}, {1499, false}, {1496, false}, {1500, true}, {1495, true}};
  for (const Case& c : cases) {
    text_->SetTarget(c.target);
    EXPECT_EQ(text_->counting(), c.counts) << c.target;
    Frames(11);  // any count is done
    EXPECT_EQ(text_->curValue, c.target);
  }
}

TEST_F(AnimTextTest, ANewTargetWhileCountingStartsFromTheValueShown) {
  text_->SetTarget(0);
  text_->SetTarget(1000);
  Frames(5);  // halfway: 500
  ASSERT_EQ(text_->curValue, 500);
  text_->SetTarget(0);
  // The new count starts from the 500 on show and not from the old target of 1000, so the number
  // does not leap.
  EXPECT_EQ(text_->lastValue, 500);
  Frames(5);
  EXPECT_EQ(text_->curValue, 250) << "halfway from 500 down to 0";
  Frames(5);
  EXPECT_EQ(text_->curValue, 0);
}

TEST_F(AnimTextTest, HiddenAndShownAgainTheNextChangeJumpsAndThePrefixLeadsEveryText) {
  text_->SetHeadStr("+");
  text_->SetTarget(10);
  EXPECT_EQ(text_->text(), "+10");
  text_->SetAnimTime(1.0f);
  text_->SetTarget(900);
  Frames(10);  // halfway through a one-second count
  // Ten frames are 0.5 s of the 1 s count: 10 + 890 / 2 = 455.
  EXPECT_EQ(text_->text(), "+455");
  text_->gameObject().SetActive(false);
  text_->gameObject().SetActive(true);
  // A change this large would normally count. Having been hidden makes the text fresh again, so it
  // jumps as for a first target, and the count that was cut short does not resume.
  text_->SetTarget(50000);
  EXPECT_EQ(text_->text(), "+50000");
  EXPECT_FALSE(text_->counting());
}

}  // namespace
