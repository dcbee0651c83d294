// The frame cap: sleeps fill fast frames up to the period, late frames start the cadence afresh.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacerTest, FastFramesAreHeldToTheRate) {
  FramePacer pacer(50);  // 20 ms frames
  double now = 1.0;
  EXPECT_DOUBLE_EQ(pacer.Wait(now), 0.0);  // the first frame only sets the cadence
  for (int i = 0; i < 5; ++i) {
    now += 0.005;  // drawing took 5 ms
    double sleep = pacer.Wait(now);
    EXPECT_NEAR(sleep, 0.015, 1e-9) << "frame " << i;
    now += sleep;
  }
}

TEST(FramePacerTest, ALateFrameIsNotFollowedByABurstOfShortOnes) {
  FramePacer pacer(50);
  double now = 0.0;
  pacer.Wait(now);
  now += 0.1;  // a 100 ms hitch
  EXPECT_DOUBLE_EQ(pacer.Wait(now), 0.0);
  now += 0.002;
  EXPECT_NEAR(pacer.Wait(now), 0.018, 1e-9);  // a full period after the hitch, not a catch-up
}

TEST(FramePacerTest, NoRateMeansNoWaiting) {
  for (int rate : {0, -5}) {
    FramePacer pacer(rate);
    EXPECT_EQ(pacer.rate(), 0);
    EXPECT_DOUBLE_EQ(pacer.Wait(0.0), 0.0);
    EXPECT_DOUBLE_EQ(pacer.Wait(0.0001), 0.0);
  }
}

}  // namespace
}  // namespace engine
