// Frame timing policy: real frame time in; clamped delta, scaled delta and fixed steps out.
#pragma once

namespace engine {

struct FrameTiming {
  float unscaledDelta = 0.0f;  // clamped real time of the frame
  float scaledDelta = 0.0f;    // unscaledDelta * time scale
  int fixedSteps = 0;          // fixed steps to run this frame
};

class TimingPolicy {
 public:
  explicit TimingPolicy(float fixedStep = 0.02f, float maxDelta = 1.0f / 3.0f)
      : fixedStep_(fixedStep), maxDelta_(maxDelta) {}

  FrameTiming Advance(float realDelta, float timeScale);
  float fixedStep() const { return fixedStep_; }
  float accumulator() const { return accumulator_; }

 private:
  float fixedStep_;
  float maxDelta_;
  float accumulator_ = 0.0f;
};

}  // namespace engine
