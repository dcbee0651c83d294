// Short buzzes at the game's big moments, when the settings' vibration switch is on: the browser's
// vibration on a phone, nothing on a desktop. Every allowed request is counted.
#pragma once

#include <cstdint>

enum class VibrationKind : int32_t { DoorKick, Delivery, Win };

class Vibration {
 public:
  // True when the switch allowed it.
  static bool Vibrate(VibrationKind kind);
  // Buzzes asked for since start-up that the switch allowed.
  static int64_t count() { return count_; }
  static VibrationKind last() { return last_; }
  // How long each kind buzzes.
  static int Milliseconds(VibrationKind kind);

 private:
  static inline int64_t count_ = 0;
  static inline VibrationKind last_ = VibrationKind::DoorKick;
};
