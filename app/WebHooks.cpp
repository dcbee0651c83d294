// What the browser test's page (index-test.html) can ask the running game: a value from the save
// (and write one), whether a scene object is showing and where it stands (in the world, or on the
// screen for a UI element), what a text element reads, and the game clock. Called with
// Module.ccall. Linked into that page only: the page players get has none of them.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

// The first object of that name that is showing, searched depth first through every root (a
// name can stand on an inactive template as well as on the object in play).
engine::SceneObject* FindShowing(const std::vector<std::unique_ptr<engine::SceneObject>>& objects,
                                 std::string_view name) {
  for (const auto& object : objects) {
    if (object->isDestroyPending() || !object->activeInHierarchy()) continue;
    if (object->name() == name) return object.get();
    if (engine::SceneObject* found = FindShowing(object->children(), name)) return found;
  }
  return nullptr;
}

engine::SceneObject* FindShowing(std::string_view name) {
  const engine::World& world = engine::World::Get();
  if (engine::SceneObject* found = FindShowing(world.keptAliveRoots(), name)) return found;
  return FindShowing(world.sceneRoots(), name);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int brigade_saved_int(const char* key, int fallback) {
  return engine::Prefs::Get().GetInt(key, fallback);
}

EMSCRIPTEN_KEEPALIVE int brigade_save_int(const char* key, int value) {
  return engine::Prefs::Get().SetInt(key, value) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int brigade_object_shown(const char* name) { return FindShowing(name) ? 1 : 0; }

// One coordinate (0 x, 1 y, 2 z) of the showing object's world position; 0 without one.
EMSCRIPTEN_KEEPALIVE double brigade_object_position(const char* name, int axis) {
  engine::SceneObject* object = FindShowing(name);
  if (!object || axis < 0 || axis > 2) return 0.0;
  return object->transform().position()[axis];
}

// One coordinate (0 x, 1 y) of the middle of a showing UI element's rectangle as drawn, in screen
// pixels from the bottom left; -1 without one (no such element, or not a UI element).
EMSCRIPTEN_KEEPALIVE double brigade_ui_center(const char* name, int axis) {
  engine::SceneObject* object = FindShowing(name);
  engine::UIRect* rect = object ? object->GetComponent<engine::UIRect>() : nullptr;
  if (!rect || axis < 0 || axis > 1) return -1.0;
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  return (corners[0][axis] + corners[2][axis]) * 0.5;
}

// The words a showing text element reads now (a label, a counter); empty without one.
EMSCRIPTEN_KEEPALIVE const char* brigade_ui_text(const char* name) {
  engine::SceneObject* object = FindShowing(name);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text().c_str() : "";
}

// Game seconds so far, and how fast they run now: 0 while the game is paused (a hidden page, a
// lost focus).
EMSCRIPTEN_KEEPALIVE double brigade_game_seconds() { return engine::Time::timeAsDouble(); }
EMSCRIPTEN_KEEPALIVE double brigade_time_scale() { return engine::Time::timeScale(); }

}  // extern "C"
#endif
