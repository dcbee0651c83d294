// Keeps frames from finishing faster than a target rate: how long to sleep after each one.
#pragma once

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60) { SetRate(framesPerSecond); }

  // 0 or less: no cap.
  void SetRate(int framesPerSecond);
  int rate() const { return rate_; }

  // Called once a frame with the current time in seconds; returns how long to sleep so the
  // frame lasts at least one period. A late frame sleeps nothing and never builds a debt of
  // short frames after it (a hitch is not followed by a burst).
  double Wait(double now);

 private:
  int rate_ = 0;
  double period_ = 0.0;
  double nextBoundary_ = -1.0;
};

}  // namespace engine
