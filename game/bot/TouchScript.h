// Recorded touches: one JSON object a line, {"frame":N,"kind":"down"|"drag"|"up","x":X,"y":Y,"finger":F},
// screen pixels with the origin at the bottom left and y up, frames counted from 0.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"

struct RecordedTouch {
  int64_t frame = 0;
  engine::PointerInput input;
};

class TouchScript {
 public:
  // Reads a whole file. Frames must not go backwards. On a malformed or truncated line: nothing, and
  // `error` names the file and the line.
  static std::optional<std::vector<RecordedTouch>> Load(const std::string& path, std::string& error);
  // One line of the file, without the newline.
  static std::string Format(const RecordedTouch& touch);
  // Parses one line; `error` says what is wrong with it.
  static std::optional<RecordedTouch> ParseLine(const std::string& line, std::string& error);
};
