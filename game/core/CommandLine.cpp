// Command line parsing; values are checked strictly so a typo never starts the game half-configured.
#include "game/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/core/Culture.h"

namespace {

// Turns the argument list into a CommandLine or one error text. Parse walks the list once, fetches
// option values through a shared lambda and leaves numbers, sizes and insets to the strict
// helpers. The first problem ends the walk with nothing returned, so no partly filled result gets
// out. The rule that spans several options is checked after the walk, because options may come in
// any order. A new option needs a branch in Parse and a line in Usage.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars stops at the first character that does not fit, so the end must be the end of the
  // text: "12abc" is refused. Empty text, a leading space or plus sign and a number too large for
  // T fail as well.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// "540x960" splits at the first x into 540 and 960. "1x2x3" fails because "2x3" is not a whole
// number. Each side must be 1 to 16384, and out is written only on success.
bool ParseSize(const std::string& text, glm::ivec2& out) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  out = {w, h};
  return true;
}

// Reads exactly four numbers of 0 to 4096, such as "0,48,0,96". On failure out may already hold
// the first parts, so it is of use only after true.
bool ParseInsets(const std::string& text, glm::ivec4& out) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = text.find(',', start);
    const bool last = i == 3;
    // A comma must follow the first three parts and none the fourth, which refuses both three
    // numbers and five.
    if (last != (comma == std::string::npos)) return false;
    const std::string part = text.substr(start, last ? std::string::npos : comma - start);
    if (!ParseNumber(part, out[i]) || out[i] < 0 || out[i] > 4096) return false;
    // After the fourth part comma is npos and this wraps to 0, but the loop ends before start is
    // used again.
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

// Where an option goes: a flag set, or its value taken as it is.
template <bool CommandLine::*flag>
bool Set(const std::string& /*value*/, CommandLine& into) {
  into.*flag = true;
  return true;
}
template <std::string CommandLine::*text>
bool Take(const std::string& value, CommandLine& into) {
  into.*text = value;
  return true;
}

struct Option {
  const char* name;
  const char* alias;  // another spelling of it, or null
  // What follows the option in the usage ("N", "FILE"); null for an option without a value.
  const char* value;
  // Reads and checks the value (empty for an option without one) and puts it where it goes;
  // false when it is malformed.
  bool (*read)(const std::string& value, CommandLine& into);
  // What a malformed value should have been, for its error; null when any value that is there goes.
  const char* wanted;
  // The option's lines in the usage, split by '\n'; null when another option's lines tell of it.
  const char* help;
};

// Every option, in the order the usage lists them.
constexpr Option kOptions[] = {
    {"--headless", nullptr, nullptr, Set<&CommandLine::headless>, nullptr,
     "run without a window or GL (fixed frame time); needs --frames (or --autoplay --levels N, --replay)"},
    {"--frames", nullptr, "N",
     [](const std::string& v, CommandLine& cl) { return ParseNumber(v, cl.frames) && cl.frames >= 0; },
     "a whole number of frames", "run N frames, then exit"},
    {"--size", nullptr, "WxH",
     [](const std::string& v, CommandLine& cl) {
       glm::ivec2 s;
       if (!ParseSize(v, s)) return false;
       cl.size = s;
       return true;
     },
     "WIDTHxHEIGHT in pixels",
     "screen size in pixels (headless default 1080x1920, window 540x960), each side\n"
     "at most 16384 and what the GL driver can draw"},
    {"--data-dir", nullptr, "DIR", Take<&CommandLine::dataDir>, nullptr,
     "where the save lives (default $XDG_DATA_HOME/brigade)"},
    {"--resources", nullptr, "DIR", Take<&CommandLine::resources>, nullptr,
     "resource root (default: assets beside the executable, installed or moved,\n"
     "else the source tree's assets)"},
    {"--seed", nullptr, "N",
     [](const std::string& v, CommandLine& cl) {
       uint64_t seed = 0;
       if (!ParseNumber(v, seed)) return false;
       cl.seed = seed;
       return true;
     },
     "a whole number", "seed the random generator (replays)"},
    {"--clock", nullptr, "TIME",
     [](const std::string& v, CommandLine& cl) {
       engine::DateTime t;
       if (!engine::Culture::TryParseDateTime(v, t)) return false;
       cl.clock = t;
       return true;
     },
     "a date and time like \"3/7/2024 2:30:00 PM\"",
     "the time of day and date the game reads for the whole run (replays, tests)"},
    {"--screenshot", nullptr, "FILE", Take<&CommandLine::screenshot>, nullptr,
     "render --frames N frames offscreen at --size and write a PNG (with --autoplay\n"
     "or --replay: of the frame the run ends on); alone it is a look"},
    {"--preview", nullptr, "NAME", Take<&CommandLine::preview>, nullptr,
     "set the play screen up for a look: fire-engine, elevator, watering-car, reward,\n"
     "coins, joystick, empty-tank, refused, bought, game-over, shop, welcome-back,\n"
     "look-N, look-N-close, ride-N and floor-N (on the elevator at floor N, in floor N)\n"
     "(with --screenshot)"},
    {"--insets", nullptr, "L,B,R,T",
     [](const std::string& v, CommandLine& cl) {
       glm::ivec4 in;
       if (!ParseInsets(v, in)) return false;
       cl.insets = in;
       return true;
     },
     "LEFT,BOTTOM,RIGHT,TOP in pixels", "pixels a notch or system bar covers along each edge"},
    {"--scene", nullptr, "PATH", Take<&CommandLine::scene>, nullptr,
     "start from another scene template (default Scenes/Start), e.g. Scenes/Showcase"},
    {"--stats", nullptr, nullptr, Set<&CommandLine::stats>, nullptr,
     "print fps, CPU and GPU time per frame, draw calls, triangles and memory\n"
     "once a second (window, offscreen and screenshot runs)"},
    {"--level", nullptr, "N",
     [](const std::string& v, CommandLine& cl) {
       int32_t level = 0;
       if (!ParseNumber(v, level) || level < 1) return false;
       cl.level = level;
       return true;
     },
     "a level number from 1", "a look at level N (1 or more), built fresh unless it is the saved level"},
    {"--version", nullptr, nullptr, Set<&CommandLine::version>, nullptr, "the game's version"},
    {"--record", nullptr, "FILE", Take<&CommandLine::record>, nullptr,
     "write every touch of the run to FILE (JSON lines)"},
    {"--replay", nullptr, "FILE", Take<&CommandLine::replay>, nullptr,
     "play the touches of a recording back (then 600 more frames unless --frames)"},
    {"--autoplay", nullptr, nullptr, Set<&CommandLine::autoplay>, nullptr,
     "let the bot play through touches; --levels N stops it after N won levels"},
    {"--levels", nullptr, "N",
     [](const std::string& v, CommandLine& cl) {
       return ParseNumber(v, cl.autoplayLevels) && cl.autoplayLevels >= 1;
     },
     "a number of levels from 1", nullptr},
    {"--ledger", nullptr, "FILE", Take<&CommandLine::ledger>, nullptr,
     "with --autoplay: note what is saved as play goes on, and check it on a restart"},
    {"--help", "-h", nullptr, Set<&CommandLine::help>, nullptr, "this text"},
};

const Option* Find(const std::string& arg) {
  for (const Option& option : kOptions) {
    if (arg == option.name || (option.alias != nullptr && arg == option.alias)) return &option;
  }
  return nullptr;
}

// The value after args[i], which it steps over; null, with `error` set, when there is none.
const std::string* TakeValue(const std::vector<std::string>& args, size_t& i, const char* name, std::string& error) {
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
}

// Options that are each well formed but do not go together; empty when they do.
std::string Conflicts(const CommandLine& cl) {
  // Nothing ends a headless run but its frame count.
  // A bot told how many levels to win, and a replay (which runs on past its last touch), end by themselves.
  const bool endsItself = (cl.autoplay && cl.autoplayLevels > 0) || (!cl.replay.empty() && !cl.autoplay);
  if (cl.headless && cl.frames < 0 && !endsItself && !cl.help && !cl.version) {
    return "--headless needs --frames N (or --autoplay --levels N, or --replay FILE): without a window nothing "
           "else ends the run";
  }
  // The ledger is checked against the save at the next start: a look, which saves nothing, would
  // note progress that never reached the save.
  if (!cl.ledger.empty() && cl.IsLook()) {
    return "--ledger notes what play saves, and a look (--preview, --level, or --screenshot without --autoplay or "
           "--replay) saves nothing";
  }
  return {};
}

// The option's lines of the usage: its name and value in a column of 19, its text after them, and
// the text's further lines under its first.
void AddUsage(const Option& option, std::string& out) {
  if (option.help == nullptr) return;
  constexpr size_t kColumn = 19;
  std::string left = option.name;
  if (option.value != nullptr) left += std::string(" ") + option.value;
  left.resize(std::max(left.size(), kColumn), ' ');
  std::string_view help = option.help;
  for (size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
    out += "  " + left + std::string(help.substr(0, end)) + "\n";
    left.assign(kColumn, ' ');
    help.remove_prefix(end + 1);
  }
  out += "  " + left + std::string(help) + "\n";
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  std::set<const Option*> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* option = Find(a);
    if (option == nullptr) {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    // A second copy would silently override the first; which one was meant is anyone's guess.
    if (!given.insert(option).second) {
      error = a + " is given more than once";
      return std::nullopt;
    }
    static const std::string kNoValue;
    const std::string* value = option->value != nullptr ? TakeValue(args, i, option->name, error) : &kNoValue;
    if (value == nullptr) return std::nullopt;
    if (!option->read(*value, cl)) {
      error = std::string(option->name) + " needs " + option->wanted + ", not '" + *value + "'";
      return std::nullopt;
    }
  }
  if (std::string conflict = Conflicts(cl); !conflict.empty()) {
    error = std::move(conflict);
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
  static const std::string text = [] {
    std::string out = "usage: brigade [options]\n";
    for (const Option& option : kOptions) AddUsage(option, out);
    return out +
           "\n"
           "A look (--preview, --level, or --screenshot without --autoplay or --replay) shows the save's progress\n"
           "and writes nothing to it: it plays on a copy in memory, and its analytics stay in memory too.\n"
           "Outputs (--record, --screenshot, --ledger) must be regular files, never one of the save's files.\n"
           "\n"
           "exit status: 0 done, 1 failed, 2 bad command line, 3 the bot won fewer than --levels N,\n"
           "  4 the save in the data folder is in use by another copy of the game\n";
  }();
  return text.c_str();
}
