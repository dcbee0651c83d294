// Headless platform: hands over the queued touches once per frame.
#include "engine/platform/HeadlessPlatform.h"

namespace engine {

void HeadlessPlatform::PollEvents(PlatformEvents& out) {
  out.pointers.clear();
  out.pointers.insert(out.pointers.end(), queued_.begin(), queued_.end());
  queued_.clear();
  out.quit = quit_;
  out.focused = focus_;
  focus_.reset();
}

}  // namespace engine
