// Game clock bookkeeping.
#include "engine/core/Time.h"

namespace engine {

// Adds each frame's two deltas to running totals held as doubles, so long sessions lose less
// precision; Reset leaves fixedDeltaTime_ untouched.
void Time::BeginFrame(float unscaledDelta, float scaledDelta) {
  unscaledDeltaTime_ = unscaledDelta;
  deltaTime_ = scaledDelta;
  unscaledTime_ += unscaledDelta;
  time_ += scaledDelta;
  ++frameCount_;
}

void Time::Reset() {
  deltaTime_ = unscaledDeltaTime_ = 0.0f;
  time_ = unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
  inFixedStep_ = false;
}

}  // namespace engine
