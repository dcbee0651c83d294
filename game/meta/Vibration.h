// Short buzzes at the game's big moments, when the settings' vibration switch is on. A desktop build has
// no motor: the request is counted (and would go to the phone's vibrator in a phone port).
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

 private:
  static inline int64_t count_ = 0;
  static inline VibrationKind last_ = VibrationKind::DoorKick;
};
