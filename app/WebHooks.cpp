// What the page can ask the running game in a browser (its console, the browser test): a value
// from the save, and whether a scene object is showing. Called with Module.ccall.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int brigade_saved_int(const char* key, int fallback) {
  return engine::Prefs::Get().GetInt(key, fallback);
}

EMSCRIPTEN_KEEPALIVE int brigade_save_int(const char* key, int value) {
  return engine::Prefs::Get().SetInt(key, value) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int brigade_object_shown(const char* name) {
  const engine::SceneObject* object = engine::World::Get().FindObjectByName(name);
  return object && object->activeInHierarchy() ? 1 : 0;
}

}  // extern "C"
#endif
