// The device's vibration motor: a short buzz where the platform has one (a phone's browser through its
// vibration call); nothing elsewhere.
#pragma once

namespace engine {

class Vibrator {
 public:
  // Buzzes for `milliseconds`; true when the platform took the request.
  static bool Buzz(int milliseconds);
};

}  // namespace engine
