// Feeds arbitrary argument lists (the input split at NUL bytes) to the command line parser.
//
// Seeds are a few command lines of the README; run with scripts/fuzz.sh, or by hand:
//   <build>/fuzz_command_line -max_total_time=60 <corpus folder>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::string error;
  const auto cl = CommandLine::Parse(args, error);
  if (!cl) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // What parses is a run that can be started: values in their ranges, and a headless run that ends.
  if (cl->frames < -1) std::abort();
  if (cl->size && (cl->size->x < 1 || cl->size->y < 1 || cl->size->x > 16384 || cl->size->y > 16384)) std::abort();
  if (cl->level && *cl->level < 1) std::abort();
  if (cl->autoplayLevels < 0) std::abort();
  if (cl->headless && cl->frames < 0 && !cl->help && !cl->version && !cl->autoplay && cl->replay.empty()) std::abort();
  if (!cl->ledger.empty() && cl->IsLook()) std::abort();
  if (cl->SizeBeyond({16384, 16384}) != "") std::abort();
  cl->RefusedOutput({});  // only looks at the paths
  return 0;
}
