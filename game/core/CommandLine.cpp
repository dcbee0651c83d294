// Command line parsing; values are checked strictly so a typo never starts the game half-configured.
#include "game/core/CommandLine.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseSize(const std::string& text, glm::ivec2& out) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  out = {w, h};
  return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--stats") {
      cl.stats = true;
    } else if (a == "--frames") {
      const std::string* v = value("--frames");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, cl.frames) || cl.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      const std::string* v = value("--size");
      if (!v) return std::nullopt;
      glm::ivec2 s;
      if (!ParseSize(*v, s)) {
        error = "--size needs WIDTHxHEIGHT in pixels, not '" + *v + "'";
        return std::nullopt;
      }
      cl.size = s;
    } else if (a == "--data-dir") {
      const std::string* v = value("--data-dir");
      if (!v) return std::nullopt;
      cl.dataDir = *v;
    } else if (a == "--resources") {
      const std::string* v = value("--resources");
      if (!v) return std::nullopt;
      cl.resources = *v;
    } else if (a == "--seed") {
      const std::string* v = value("--seed");
      if (!v) return std::nullopt;
      uint64_t seed = 0;
      if (!ParseNumber(*v, seed)) {
        error = "--seed needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
      cl.seed = seed;
    } else if (a == "--scene") {
      const std::string* v = value("--scene");
      if (!v) return std::nullopt;
      cl.scene = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      cl.screenshot = *v;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return cl;
}

const char* CommandLine::Usage() {
  return "usage: brigade [options]\n"
         "  --headless         run without a window or GL (fixed frame time)\n"
         "  --frames N         run N frames, then exit\n"
         "  --size WxH         screen size in pixels (headless default 1080x1920, window 540x960)\n"
         "  --data-dir DIR     where the save lives (default $XDG_DATA_HOME/brigade)\n"
         "  --resources DIR    resource root (default: the assets folder of the build)\n"
         "  --seed N           seed the random generator (replays)\n"
         "  --screenshot FILE  render --frames N frames offscreen at --size and write a PNG\n"
         "  --scene PATH       start from another scene template (default Scenes/Start), e.g. Scenes/Showcase\n"
         "  --stats            print fps, CPU and GPU time per frame, draw calls, triangles and memory\n"
         "                     once a second (window, offscreen and screenshot runs)\n"
         "  --help             this text\n";
}
