// Headless platform: hands over the queued touches once per frame.
#include "engine/platform/HeadlessPlatform.h"

#include <utility>

namespace engine {

void HeadlessPlatform::PollEvents(PlatformEvents& out) {
  out.pointers.clear();
  out.pointers.insert(out.pointers.end(), queued_.begin(), queued_.end());
  queued_.clear();
  out.quit = quit_;
  out.focused = focus_;
  focus_.reset();
  out.graphicsLost = std::exchange(graphicsLost_, false);
  out.graphicsRestored = std::exchange(graphicsRestored_, false);
}

}  // namespace engine
