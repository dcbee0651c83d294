// Command line parsing; values are checked strictly so a typo never starts the game half-configured.
#include "game/core/CommandLine.h"

#include <charconv>
#include <set>
#include <system_error>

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

bool ParseInsets(const std::string& text, glm::ivec4& out) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = text.find(',', start);
    const bool last = i == 3;
    if (last != (comma == std::string::npos)) return false;
    const std::string part = text.substr(start, last ? std::string::npos : comma - start);
    if (!ParseNumber(part, out[i]) || out[i] < 0 || out[i] > 4096) return false;
    start = comma + 1;
  }
  return true;
}

namespace fs = std::filesystem;

// The same file: one inode under two names, or, for a file not made yet, the same place once
// links and dots are resolved.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ec && ca == cb;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second copy would silently override the first; which one was meant is anyone's guess.
    if (!given.insert(a == "-h" ? "--help" : a).second) {
      error = a + " is given more than once";
      return std::nullopt;
    }
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      // An empty folder or file name would quietly mean "the default" or "here".
      if (args[i + 1].empty()) {
        error = std::string(name) + " needs a value, not an empty one";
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
    } else if (a == "--version") {
      cl.version = true;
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
    } else if (a == "--preview") {
      const std::string* v = value("--preview");
      if (!v) return std::nullopt;
      cl.preview = *v;
    } else if (a == "--insets") {
      const std::string* v = value("--insets");
      if (!v) return std::nullopt;
      glm::ivec4 in;
      if (!ParseInsets(*v, in)) {
        error = "--insets needs LEFT,BOTTOM,RIGHT,TOP in pixels, not '" + *v + "'";
        return std::nullopt;
      }
      cl.insets = in;
    } else if (a == "--level") {
      const std::string* v = value("--level");
      if (!v) return std::nullopt;
      int32_t level = 0;
      if (!ParseNumber(*v, level) || level < 1) {
        error = "--level needs a level number from 1, not '" + *v + "'";
        return std::nullopt;
      }
      cl.level = level;
    } else if (a == "--record") {
      const std::string* v = value("--record");
      if (!v) return std::nullopt;
      cl.record = *v;
    } else if (a == "--replay") {
      const std::string* v = value("--replay");
      if (!v) return std::nullopt;
      cl.replay = *v;
    } else if (a == "--ledger") {
      const std::string* v = value("--ledger");
      if (!v) return std::nullopt;
      cl.ledger = *v;
    } else if (a == "--autoplay") {
      cl.autoplay = true;
    } else if (a == "--levels") {
      const std::string* v = value("--levels");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, cl.autoplayLevels) || cl.autoplayLevels < 1) {
        error = "--levels needs a number of levels from 1, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      const std::string* v = value("--screenshot");
      if (!v) return std::nullopt;
      cl.screenshot = *v;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Nothing ends a headless run but its frame count.
  // A bot told how many levels to win, and a replay (which runs on past its last touch), end by themselves.
  const bool endsItself = (cl.autoplay && cl.autoplayLevels > 0) || (!cl.replay.empty() && !cl.autoplay);
  if (cl.headless && cl.frames < 0 && !endsItself && !cl.help && !cl.version) {
    error = "--headless needs --frames N (or --autoplay --levels N, or --replay FILE): without a window nothing "
            "else ends the run";
    return std::nullopt;
  }
  // The ledger is checked against the save at the next start: a look, which saves nothing, would
  // note progress that never reached the save.
  if (!cl.ledger.empty() && cl.IsLook()) {
    error = "--ledger notes what play saves, and a look (--preview, --level, or --screenshot without --autoplay or "
            "--replay) saves nothing";
    return std::nullopt;
  }
  return cl;
}

bool CommandLine::IsLook() const {
  const bool played = autoplay || !replay.empty();
  return !preview.empty() || level.has_value() || (!screenshot.empty() && !played);
}

std::string CommandLine::RefusedOutput(const std::vector<fs::path>& saveFiles) const {
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--record", &record}, {"--screenshot", &screenshot}, {"--ledger", &ledger}};
  for (size_t i = 0; i < std::size(outputs); ++i) {
    const auto [option, path] = outputs[i];
    if (path->empty()) continue;
    const fs::path file = *path;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) return std::string(option) + " " + *path + " is a directory, not a file";
    if (fs::exists(status) && !fs::is_regular_file(status)) {
      return std::string(option) + " " + *path + " is a device or another special file, not a regular file";
    }
    for (const fs::path& save : saveFiles) {
      if (SameFile(file, save)) return std::string(option) + " " + *path + " is the save's " + save.string();
    }
    if (!replay.empty() && SameFile(file, replay)) return std::string(option) + " " + *path + " is the replay being played";
    for (size_t j = 0; j < i; ++j) {
      if (!outputs[j].second->empty() && SameFile(file, *outputs[j].second)) {
        return std::string(option) + " " + *path + " is also the file of " + outputs[j].first;
      }
    }
  }
  return {};
}

std::string CommandLine::SizeBeyond(glm::ivec2 most) const {
  if (!size || (size->x <= most.x && size->y <= most.y)) return {};
  return "--size " + std::to_string(size->x) + "x" + std::to_string(size->y) + " is more than this GL driver can draw (" +
         std::to_string(most.x) + "x" + std::to_string(most.y) + " at most)";
}

const char* CommandLine::Usage() {
  return "usage: brigade [options]\n"
         "  --headless         run without a window or GL (fixed frame time); needs --frames (or --autoplay --levels N, --replay)\n"
         "  --frames N         run N frames, then exit\n"
         "  --size WxH         screen size in pixels (headless default 1080x1920, window 540x960), each side\n"
         "                     at most 16384 and what the GL driver can draw\n"
         "  --data-dir DIR     where the save lives (default $XDG_DATA_HOME/brigade)\n"
         "  --resources DIR    resource root (default: assets beside the executable, installed or moved,\n"
         "                     else the source tree's assets)\n"
         "  --seed N           seed the random generator (replays)\n"
         "  --screenshot FILE  render --frames N frames offscreen at --size and write a PNG (with --autoplay\n"
         "                     or --replay: of the frame the run ends on); alone it is a look\n"
         "  --preview NAME     set the play screen up for a look: fire-engine, elevator, watering-car, reward,\n"
         "                     coins, joystick, empty-tank, refused, bought, game-over, shop, look-N,\n"
         "                     look-N-close (with --screenshot)\n"
         "  --insets L,B,R,T   pixels a notch or system bar covers along each edge\n"
         "  --scene PATH       start from another scene template (default Scenes/Start), e.g. Scenes/Showcase\n"
         "  --stats            print fps, CPU and GPU time per frame, draw calls, triangles and memory\n"
         "                     once a second (window, offscreen and screenshot runs)\n"
         "  --level N          a look at level N (1 or more), built fresh unless it is the saved level\n"
         "  --version          the game's version\n"
         "  --record FILE      write every touch of the run to FILE (JSON lines)\n"
         "  --replay FILE      play the touches of a recording back (then 600 more frames unless --frames)\n"
         "  --autoplay         let the bot play through touches; --levels N stops it after N won levels\n"
         "  --ledger FILE      with --autoplay: note what is saved as play goes on, and check it on a restart\n"
         "  --help             this text\n"
         "\n"
         "A look (--preview, --level, or --screenshot without --autoplay or --replay) shows the save's progress\n"
         "and writes nothing to it: it plays on a copy in memory, and its analytics stay in memory too.\n"
         "Outputs (--record, --screenshot, --ledger) must be regular files, never one of the save's files.\n"
         "\n"
         "exit status: 0 done, 1 failed, 2 bad command line, 3 the bot won fewer than --levels N,\n"
         "  4 the save in the data folder is in use by another copy of the game\n";

}
