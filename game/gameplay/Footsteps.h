// The firefighter's footsteps: a step sounds at a pace that follows the walk, slow steps for a slow
// drag, quick ones at full speed, none standing still.
#pragma once

class Footsteps {
 public:
  // Steps a second at the slowest walk that still steps, and at full speed.
  static constexpr float kSlowPace = 1.6f;
  static constexpr float kFullPace = 3.2f;
  // A walk below this share of full speed is standing (the figure's idle blend).
  static constexpr float kStill = 0.05f;

  // Time `dt` (seconds) walked at `walk` (0..1 of full speed); true when a step lands in it.
  bool Advance(float dt, float walk);
  // Stopped: the next walk's first step comes at once.
  void Stop() { phase_ = 1.0f; }

 private:
  float phase_ = 1.0f;  // share of a step taken; a step sounds on reaching 1
};
