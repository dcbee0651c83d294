// The out-of-line parts of UI listeners: failure reports and identities of plain-function listeners.
#include "engine/ui/Listener.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

void ReportListenerFailure(const Component* owner, const char* what, const char* error) {
  if (owner) {
    Log::Error(fmt::format("{} of {} on {} failed: {}", what, owner->typeName(), owner->gameObject().path(), error));
  } else {
    Log::Error(fmt::format("{} failed: {}", what, error));
  }
}

uint64_t NextListenerSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

}  // namespace engine::detail
