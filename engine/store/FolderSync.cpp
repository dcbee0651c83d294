// Coalesces committed writes into one mirror of the save folder per frame.
#include "engine/store/FolderSync.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct State {
  bool changed = false;
  bool scheduled = false;
  std::function<void()> mirror;
  std::string unkept;
};

State& state() {
  static State s;
  return s;
}

void PlatformMirror() {
#ifdef __EMSCRIPTEN__
  // The page's script copies the in-memory folder to IndexedDB, queueing one more copy when a
  // write lands while one is still under way.
  EM_ASM({
    if (Module["brigadeSyncSaves"]) Module["brigadeSyncSaves"]();
  });
#endif
}

#ifdef __EMSCRIPTEN__
void FlushSoon(void*) { FolderSync::Flush(); }
#endif

}  // namespace

void FolderSync::Changed() {
  State& s = state();
  s.changed = true;
#ifdef __EMSCRIPTEN__
  // A zero timeout runs after the frame that made the write has returned to the page.
  if (!s.scheduled) {
    s.scheduled = true;
    emscripten_async_call(FlushSoon, nullptr, 0);
  }
#endif
}

bool FolderSync::Flush() {
  State& s = state();
  s.scheduled = false;
  if (!s.changed) return false;
  s.changed = false;
  if (s.mirror) {
    s.mirror();
  } else {
    PlatformMirror();
  }
  return true;
}

bool FolderSync::pending() { return state().changed; }

void FolderSync::SetMirror(std::function<void()> mirror) { state().mirror = std::move(mirror); }

const std::string& FolderSync::unkeptReason() { return state().unkept; }

void FolderSync::SetUnkept(std::string_view reason) { state().unkept = reason; }

#ifdef __EMSCRIPTEN__
// The page's script calls this when its storage refuses the save (a private window, a site's frame
// with third-party storage blocked).
extern "C" EMSCRIPTEN_KEEPALIVE void brigade_storage_refused() { FolderSync::SetUnkept(FolderSync::kStorageRefused); }
#endif

}  // namespace engine
