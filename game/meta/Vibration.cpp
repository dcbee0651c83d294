// The vibration switch, read where a phone would buzz.
#include "game/meta/Vibration.h"

#include "game/meta/SettingsMgr.h"

bool Vibration::Vibrate(VibrationKind kind) {
  if (!SettingsMgr::Instance().OpenVirate()) return false;
  ++count_;
  last_ = kind;
  return true;
}
