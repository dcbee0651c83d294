// Game clock: scaled and unscaled frame time, time since start, the time scale and the fixed step.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled frame time; inside FixedUpdate it is the fixed step.
  static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Scaled seconds since start.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static int64_t frameCount() { return frameCount_; }

  // Frame loop only.
  static void BeginFrame(float unscaledDelta, float scaledDelta);
  static void SetInFixedStep(bool on) { inFixedStep_ = on; }
  static void Reset();

 private:
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
};

}  // namespace engine
