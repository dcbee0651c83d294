// The browser's navigator.vibrate, where it exists (phones; a desktop browser has none).
#include "engine/platform/Vibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool Vibrator::Buzz(int milliseconds) {
  if (milliseconds <= 0) return false;
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
           if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
           try {
             return navigator.vibrate($0) ? 1 : 0;
           } catch (e) {
             return 0;
           }
         },
                    milliseconds) != 0;
#else
  return false;
#endif
}

}  // namespace engine
