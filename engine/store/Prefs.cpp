// The process-wide preferences store.
#include "engine/store/Prefs.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

}  // namespace

void Prefs::Use(std::unique_ptr<PrefsStore> store) { Current() = std::move(store); }

PrefsStore& Prefs::Get() {
  std::unique_ptr<PrefsStore>& store = Current();
  if (!store) {
    store = PrefsStore::OpenInMemory();
    // An in-memory database fails only when memory is exhausted; nothing can go on then.
    if (!store) {
      Log::Error("Prefs store unavailable; stopping");
      std::abort();
    }
  }
  return *store;
}

void Prefs::Reset() { Current().reset(); }

}  // namespace engine
