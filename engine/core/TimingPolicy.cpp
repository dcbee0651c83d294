// Fixed steps come from scaled time, so a paused game (scale 0) runs no physics.
#include "engine/core/TimingPolicy.h"

#include <algorithm>

namespace engine {

FrameTiming TimingPolicy::Advance(float realDelta, float timeScale) {
  FrameTiming t;
  t.unscaledDelta = std::clamp(realDelta, 0.0f, maxDelta_);
  t.scaledDelta = t.unscaledDelta * std::max(timeScale, 0.0f);
  accumulator_ += t.scaledDelta;
  // A small tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
  const float eps = fixedStep_ * 1e-3f;
  while (accumulator_ + eps >= fixedStep_) {
    accumulator_ -= fixedStep_;
    ++t.fixedSteps;
  }
  if (accumulator_ < 0.0f) accumulator_ = 0.0f;
  return t;
}

}  // namespace engine
