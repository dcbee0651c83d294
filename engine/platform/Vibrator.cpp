// The browser's navigator.vibrate, where it exists (phones; a desktop browser has none).
#include "engine/platform/Vibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, brigade_vibrate, (int milliseconds), {
  if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
  try {
    return navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on
#endif

namespace engine {

bool Vibrator::Buzz(int milliseconds) {
  if (milliseconds <= 0) return false;
#ifdef __EMSCRIPTEN__
  return brigade_vibrate(milliseconds) != 0;
#else
  return false;
#endif
}

}  // namespace engine
