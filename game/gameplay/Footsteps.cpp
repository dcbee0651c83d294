// The pace of the footsteps.
#include "game/gameplay/Footsteps.h"

#include <algorithm>

bool Footsteps::Advance(float dt, float walk) {
  if (walk < kStill) {
    Stop();
    return false;
  }
  // Tested before dt is added, so the phase of 1 left by Stop sounds on the first walking frame.
  const bool step = phase_ >= 1.0f;
  if (step) phase_ -= 1.0f;
  phase_ += dt * (kSlowPace + (kFullPace - kSlowPace) * std::min(walk, 1.0f));
  return step;
}
