// Feeds arbitrary text to the replay reader, line by line as a recording is read.
//
// Seeds are a few recorded lines; run with scripts/fuzz.sh, or by hand:
//   <build>/fuzz_touch_script -max_total_time=60 <corpus folder>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/bot/TouchScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEchoToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(start, end - start));
    start = end + 1;
    std::string error;
    TouchScript::Corrections fixes;
    const auto touch = TouchScript::ParseLine(line, error, &fixes);
    if (!touch) {
      if (error.empty()) std::abort();  // a refusal always says why
      continue;
    }
    // Whatever the line held, what is played is a touch a run can have.
    const glm::vec2 p = touch->input.position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > TouchScript::kFarthest ||
        std::fabs(p.y) > TouchScript::kFarthest) {
      std::abort();
    }
    if (touch->frame < 0 || touch->frame > TouchScript::kLastFrame) std::abort();
    if (touch->input.pointerId < 0 || touch->input.pointerId > 63) std::abort();
    // And it is written back as a line that reads as the same touch.
    const auto again = TouchScript::ParseLine(TouchScript::Format(*touch), error);
    if (!again || again->frame != touch->frame || again->input.phase != touch->input.phase ||
        again->input.pointerId != touch->input.pointerId) {
      std::abort();
    }
  }
  return 0;
}
