// The vibration switch, read where a phone buzzes.
#include "game/meta/Vibration.h"

#include "engine/platform/Vibrator.h"
#include "game/meta/SettingsMgr.h"

// Each kind maps to a fixed length in milliseconds; a value outside the three falls through to 0.
int Vibration::Milliseconds(VibrationKind kind) {
  switch (kind) {
    case VibrationKind::DoorKick: return 40;
    case VibrationKind::Delivery: return 25;
    case VibrationKind::Win: return 120;
  }
  return 0;
}

bool Vibration::Vibrate(VibrationKind kind) {
  if (!SettingsMgr::Instance().OpenVirate()) return false;
  // Reached only with the switch on, so a refused request leaves count_ and last_ untouched.
  ++count_;
  last_ = kind;
  engine::Vibrator::Buzz(Milliseconds(kind));
  return true;
}
