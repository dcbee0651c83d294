// Frame cap arithmetic, separate from the clock so it can be checked without sleeping.
#include "engine/platform/FramePacer.h"

namespace engine {

void FramePacer::SetRate(int framesPerSecond) {
  rate_ = framesPerSecond > 0 ? framesPerSecond : 0;
  period_ = rate_ > 0 ? 1.0 / rate_ : 0.0;
  nextBoundary_ = -1.0;
}

double FramePacer::Wait(double now) {
  if (rate_ == 0) return 0.0;
  if (nextBoundary_ < 0.0 || now >= nextBoundary_) {
    // First frame, or late: start the cadence again from now.
    nextBoundary_ = now + period_;
    return 0.0;
  }
  double sleep = nextBoundary_ - now;
  nextBoundary_ += period_;
  return sleep;
}

}  // namespace engine
