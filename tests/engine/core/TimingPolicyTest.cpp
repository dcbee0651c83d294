// Frame timing: clamping long frames, 50 Hz fixed steps from scaled time, and no steps while paused.
#include "engine/core/TimingPolicy.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameTiming;
using engine::TimingPolicy;

int StepsOver(TimingPolicy& policy, int frames, float realDelta, float scale) {
  int steps = 0;
  for (int i = 0; i < frames; ++i) steps += policy.Advance(realDelta, scale).fixedSteps;
  return steps;
}

TEST(TimingPolicy, ClampsTheFrameTimeToAThirdOfASecond) {
  struct Case {
    float real, scale;
    float unscaled, scaled;
    int steps;
  };
  const Case cases[] = {
      {1.0f / 60.0f, 1.0f, 1.0f / 60.0f, 1.0f / 60.0f, 0},
      {0.2f, 1.0f, 0.2f, 0.2f, 10},
      {1.0f / 3.0f, 1.0f, 1.0f / 3.0f, 1.0f / 3.0f, 16},
      {2.5f, 1.0f, 1.0f / 3.0f, 1.0f / 3.0f, 16},     // a hitch never asks for more than 16 steps
      {2.5f, 2.0f, 1.0f / 3.0f, 2.0f / 3.0f, 33},     // the clamp applies before the time scale
      {-1.0f, 1.0f, 0.0f, 0.0f, 0},                   // a clock that ran backwards counts as nothing
  };
  for (const Case& c : cases) {
    TimingPolicy policy;
    FrameTiming t = policy.Advance(c.real, c.scale);
    EXPECT_FLOAT_EQ(t.unscaledDelta, c.unscaled) << c.real << " x" << c.scale;
    EXPECT_FLOAT_EQ(t.scaledDelta, c.scaled) << c.real << " x" << c.scale;
    EXPECT_EQ(t.fixedSteps, c.steps) << c.real << " x" << c.scale;
  }
}

TEST(TimingPolicy, RunsFiftyStepsPerSecondOfScaledTime) {
  struct Case {
    float realDelta, scale;
    int frames, steps;
  };
  const Case cases[] = {
      {1.0f / 60.0f, 1.0f, 60, 50},  {1.0f / 60.0f, 1.0f, 600, 500}, {0.02f, 1.0f, 1000, 1000},
      {1.0f / 30.0f, 1.0f, 300, 500}, {0.01f, 1.0f, 7, 3},           {1.0f / 60.0f, 0.5f, 120, 50},
      {1.0f / 60.0f, 2.0f, 60, 100},
  };
  for (const Case& c : cases) {
    TimingPolicy policy;
    EXPECT_EQ(StepsOver(policy, c.frames, c.realDelta, c.scale), c.steps)
        << c.frames << " frames of " << c.realDelta << " x" << c.scale;
  }
}

TEST(TimingPolicy, ATimeScaleOfZeroRunsNoStepsAndKeepsWhatWasOwed) {
  TimingPolicy policy;
  policy.Advance(0.03f, 1.0f);  // one step, 0.01 left over
  for (int i = 0; i < 100; ++i) {
    FrameTiming t = policy.Advance(1.0f / 60.0f, 0.0f);
    EXPECT_EQ(t.fixedSteps, 0);
    EXPECT_EQ(t.scaledDelta, 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDelta, 1.0f / 60.0f);
  }
  EXPECT_NEAR(policy.accumulator(), 0.01f, 1e-6f);
  // Resuming pays the left-over back: 0.01 + 0.01 is a whole step.
  EXPECT_EQ(policy.Advance(0.01f, 1.0f).fixedSteps, 1);
  EXPECT_EQ(StepsOver(policy, 10, 0.02f, -3.0f), 0);  // a negative scale is a pause too
}

}  // namespace
