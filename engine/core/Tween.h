// Tweens: a value eased over time toward a target, bound to an object, with a completion callback.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

enum class Ease { OutQuad, Linear, InQuad, InOutQuad, OutCubic, OutBack };

float Evaluate(Ease ease, float t);

// A handle to a running tween; stale handles are harmless.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  // Stops the tween; with `complete` it jumps to the end and runs its completion first.
  void Kill(bool complete = false);
  Tween& SetEase(Ease ease);
  // Unscaled time: keeps running while the game clock is paused.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> callback);
  uint32_t id() const { return id_; }
  bool operator==(const Tween&) const = default;

  // A tween of `duration` seconds on `target`. `start` runs once when the tween begins (after any
  // delay; capture start values there); `apply` receives the eased progress 0..1 each frame.
  static Tween Create(Object* target, float duration, std::function<void()> start, std::function<void(float)> apply);
  static Tween Float(Object* target, float from, float to, float duration, std::function<void(float)> setter);
  // Kills every tween of `target`; returns how many.
  static int KillAll(Object* target, bool complete = false);
  static int ActiveCount();
  static void Tick(float scaledDelta, float unscaledDelta);
  static void Clear();

 private:
  Tween(uint32_t index, uint32_t id) : index_(index), id_(id) {}
  uint32_t index_ = 0;
  uint32_t id_ = 0;
};

}  // namespace engine
