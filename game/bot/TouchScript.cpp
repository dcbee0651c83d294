// Reading and writing recorded touches.
#include "game/bot/TouchScript.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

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

}  // namespace

// Doubled braces print as single ones: finger 0 going down at 12.5, 40.5 in frame 7 gives
// {"frame":7,"kind":"down","x":12.5,"y":40.5,"finger":0}.
std::string TouchScript::Format(const RecordedTouch& touch) {
  return fmt::format(R"({{"frame":{},"kind":"{}","x":{},"y":{},"finger":{}}})", touch.frame, KindName(touch.input.phase),
                     touch.input.position.x, touch.input.position.y, touch.input.pointerId);
}

std::optional<RecordedTouch> TouchScript::ParseLine(const std::string& line, std::string& error) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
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
  RecordedTouch t;
  if (!j["frame"].is_number_integer() || j["frame"].get<int64_t>() < 0) {
    error = "\"frame\" is not a frame number";
    return std::nullopt;
  }
  t.frame = j["frame"].get<int64_t>();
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
  // The type tests come first because get throws when the value is not a number.
  if (!j["x"].is_number() || !j["y"].is_number() || !std::isfinite(j["x"].get<double>()) ||
      !std::isfinite(j["y"].get<double>())) {
    error = "\"x\" and \"y\" must be numbers";
    return std::nullopt;
  }
  t.input.position = {j["x"].get<float>(), j["y"].get<float>()};
  // The range is tested in 64 bits before the value is narrowed to int, so 4294967296 is refused
  // instead of turning into finger 0.
  if (!j["finger"].is_number_integer() || j["finger"].get<int64_t>() < 0 || j["finger"].get<int64_t>() > 63) {
    error = "\"finger\" is not a finger number (0 to 63)";
    return std::nullopt;
  }
  t.input.pointerId = j["finger"].get<int>();
  return t;
}

std::optional<std::vector<RecordedTouch>> TouchScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::vector<RecordedTouch> touches;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // A last line without its newline was cut off while it was written.
    if (in.eof()) {
      error = fmt::format("{}:{}: the line has no end (the file is truncated)", path, lineNo);
      return std::nullopt;
    }
    // Binary mode keeps the carriage return of a Windows line end. Without it such a blank line is
    // empty and skipped, though still counted in lineNo.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string why;
    auto touch = ParseLine(line, why);
    if (!touch) {
      error = fmt::format("{}:{}: {}", path, lineNo, why);
      return std::nullopt;
    }
    // Equal frames are fine, as one frame can hold several touches. TouchFeed plays the list front
    // to back and waits at the first later frame, so an earlier one behind it would come late.
    if (!touches.empty() && touch->frame < touches.back().frame) {
      error = fmt::format("{}:{}: frame {} comes after frame {}", path, lineNo, touch->frame, touches.back().frame);
      return std::nullopt;
    }
    touches.push_back(*touch);
  }
  return touches;
}
