// The footsteps' pace and the fire crackle's volume.
#include <gtest/gtest.h>

#include "game/gameplay/FireCrackle.h"
#include "game/gameplay/Footsteps.h"

namespace {

int StepsIn(float seconds, float walk) {
  Footsteps steps;
  int n = 0;
  for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) n += steps.Advance(1.0f / 60.0f, walk) ? 1 : 0;
  return n;
}

TEST(Footsteps, ThePaceFollowsTheWalkAndStandingStepsNot) {
  struct Case {
    float walk;
    int steps;  // in two seconds, the first at once
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.04f, 0}, Case{0.1f, 4}, Case{0.5f, 5}, Case{1.0f, 7}, Case{2.0f, 7}}) {
    EXPECT_EQ(StepsIn(2.0f, c.walk), c.steps) << c.walk;
  }
  // A stop between two walks: the next walk's first step comes at once.
  Footsteps steps;
  EXPECT_TRUE(steps.Advance(0.1f, 1.0f));
  EXPECT_FALSE(steps.Advance(0.1f, 1.0f));
  EXPECT_FALSE(steps.Advance(0.1f, 0.0f));
  EXPECT_TRUE(steps.Advance(0.1f, 1.0f));
}

TEST(FireCrackle, LouderNearerFullCloseAndSilentBeyondEarshot) {
  EXPECT_FLOAT_EQ(FireCrackle::Volume(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(FireCrackle::Volume(FireCrackle::kNear), 1.0f);
  EXPECT_FLOAT_EQ(FireCrackle::Volume(FireCrackle::kReach), 0.0f);
  EXPECT_FLOAT_EQ(FireCrackle::Volume(100.0f), 0.0f);
  float last = 1.0f;
  for (float d = FireCrackle::kNear + 0.5f; d < FireCrackle::kReach; d += 0.5f) {
    EXPECT_LT(FireCrackle::Volume(d), last) << d;
    last = FireCrackle::Volume(d);
  }
}

}  // namespace
