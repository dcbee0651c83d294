// Reading and writing recorded touches.
#include "game/bot/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// Turns touches into JSON lines and back. Load reads a file line by line, passes each to ParseLine
// and puts the path and line number in front of the reason it gets back. The first bad line drops
// everything read so far, so a caller has the full list or nothing. The kind words here have to
// match those in ParseLine, or a recording could not be played back.
const char* KindName(engine::PointerPhase phase) {
  switch (phase) {
    case engine::PointerPhase::Down: return "down";
    case engine::PointerPhase::Drag: return "drag";
    case engine::PointerPhase::Up: return "up";
  }
  return "?";
}

// A path or a piece of a file in a log line: long enough to recognise, never a screenful.
std::string Cut(const std::string& text, size_t most = 200) {
  return text.size() <= most ? text : text.substr(0, most) + "...";
}

// A coordinate inside kFarthest; `note` says what it was when it was not.
float BringOnScreen(const char* axis, double value, std::string& note) {
  const double limit = TouchScript::kFarthest;
  if (value >= -limit && value <= limit) return static_cast<float>(value);
  const double kept = value < 0.0 ? -limit : limit;
  if (note.empty()) note = fmt::format("{} {} is off any screen; played as {}", axis, value, kept);
  return static_cast<float>(kept);
}

// What one kind of correction came to over a whole file: the first, and how many.
struct Tally {
  int firstLine = 0;
  std::string first;
  long count = 0;

  void Add(int line, const std::string& what) {
    if (what.empty()) return;
    if (count++ == 0) {
      firstLine = line;
      first = what;
    }
  }
  void Log(const std::string& path, const char* touches) const {
    if (count == 0) return;
    std::string more = count > 1 ? fmt::format(" (and {} more {})", count - 1, touches) : "";
    engine::Log::Error(fmt::format("{}:{}: {}{}", Cut(path), firstLine, first, more));
  }
};

}  // namespace

// Doubled braces print as single ones: finger 0 going down at 12.5, 40.5 in frame 7 gives
// {"frame":7,"kind":"down","x":12.5,"y":40.5,"finger":0}.
std::string TouchScript::Format(const RecordedTouch& touch) {
  return fmt::format(R"({{"frame":{},"kind":"{}","x":{},"y":{},"finger":{}}})", touch.frame, KindName(touch.input.phase),
                     touch.input.position.x, touch.input.position.y, touch.input.pointerId);
}

std::optional<RecordedTouch> TouchScript::ParseLine(const std::string& line, std::string& error,
                                                    Corrections* corrected) {
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded()) {
    error = "not a JSON object (cut short?)";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  for (const char* key : {"frame", "kind", "x", "y", "finger"}) {
    if (!j.contains(key)) {
      error = fmt::format("no \"{}\"", key);
      return std::nullopt;
    }
  }
  Corrections fixes;
  RecordedTouch t;
  const auto& frame = j["frame"];
  // Beyond 2^63 the reader keeps a frame as an unsigned number; both kinds are whole numbers.
  if (frame.is_number_unsigned()) {
    const uint64_t f = frame.get<uint64_t>();
    t.frame = f > uint64_t(kLastFrame) ? kLastFrame : static_cast<int64_t>(f);
    if (f > uint64_t(kLastFrame)) fixes.frame = fmt::format("frame {} is past the last one; played at {}", f, kLastFrame);
  } else if (frame.is_number_integer() && frame.get<int64_t>() >= 0) {
    t.frame = frame.get<int64_t>();
  } else {
    error = "\"frame\" is not a frame number";
    return std::nullopt;
  }
  const auto& kind = j["kind"];
  if (kind == "down") {
    t.input.phase = engine::PointerPhase::Down;
  } else if (kind == "drag") {
    t.input.phase = engine::PointerPhase::Drag;
  } else if (kind == "up") {
    t.input.phase = engine::PointerPhase::Up;
  } else {
    error = "\"kind\" is not down, drag or up";
    return std::nullopt;
  }
  if (!j["x"].is_number() || !j["y"].is_number()) {
    error = "\"x\" and \"y\" must be numbers";
    return std::nullopt;
  }
  // Compared as doubles: a number past a float's range (1e300) would otherwise become infinite.
  t.input.position.x = BringOnScreen("x", j["x"].get<double>(), fixes.position);
  t.input.position.y = BringOnScreen("y", j["y"].get<double>(), fixes.position);
  if (!j["finger"].is_number_integer() || j["finger"].get<int64_t>() < 0 || j["finger"].get<int64_t>() > 63) {
    error = "\"finger\" is not a finger number (0 to 63)";
    return std::nullopt;
  }
  t.input.pointerId = j["finger"].get<int>();
  if (corrected) *corrected = std::move(fixes);
  return t;
}

std::optional<std::vector<RecordedTouch>> TouchScript::Load(const std::string& path, std::string& error) {
  // Only a file of a recording's size is read: a folder would read as an empty recording and a
  // device (/dev/zero) as one without end.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    error = Cut(path) + ": is a folder, not a recording";
    return std::nullopt;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = Cut(path) + ": is a device or another special file, not a recording";
    return std::nullopt;
  }
  const auto tooBig = [&](uint64_t bytes) {
    error = fmt::format("{}: {} bytes is more than a recording can be ({} MB at most)", Cut(path), bytes,
                        kMaxBytes >> 20);
    return std::nullopt;
  };
  if (const uint64_t bytes = std::filesystem::file_size(path, ec); !ec && bytes > kMaxBytes) return tooBig(bytes);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = Cut(path) + ": cannot be read";
    return std::nullopt;
  }
  std::vector<RecordedTouch> touches;
  Tally frames, positions;
  std::string line;
  int lineNo = 0;
  uint64_t read = 0;  // a file may grow while it is read
  while (std::getline(in, line)) {
    ++lineNo;
    read += line.size() + 1;
    if (read > kMaxBytes) return tooBig(read);
    // A last line without its newline was cut off while it was written.
    if (in.eof()) {
      error = fmt::format("{}:{}: the line has no end (the file is truncated)", Cut(path), lineNo);
      return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string why;
    Corrections fixes;
    auto touch = ParseLine(line, why, &fixes);
    if (!touch) {
      error = fmt::format("{}:{}: {}", Cut(path), lineNo, why);
      return std::nullopt;
    }
    if (!touches.empty() && touch->frame < touches.back().frame) {
      error = fmt::format("{}:{}: frame {} comes after frame {}", Cut(path), lineNo, touch->frame, touches.back().frame);
      return std::nullopt;
    }
    frames.Add(lineNo, fixes.frame);
    positions.Add(lineNo, fixes.position);
    touches.push_back(*touch);
  }
  frames.Log(path, "touches past the last frame");
  positions.Log(path, "touches off the screen");
  return touches;
}
