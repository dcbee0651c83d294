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
  // What a recording may hold. A file larger than this is not a recording (about twenty hours of
  // a finger dragging every frame).
  static constexpr uint64_t kMaxBytes = uint64_t{256} << 20;
  // The last frame a touch may name: about two days of play at 60 frames a second.
  static constexpr int64_t kLastFrame = 10'000'000;
  // How far from the origin a touch may lie, in pixels either way: a few times the largest screen.
  static constexpr double kFarthest = 65536.0;

  // Reads a whole regular file. Frames must not go backwards. On a malformed or truncated line:
  // nothing, and `error` names the file and the line. A frame past kLastFrame or a position beyond
  // kFarthest is brought to that limit, and one error line is logged for each of the two kinds.
  static std::optional<std::vector<RecordedTouch>> Load(const std::string& path, std::string& error);
  // One line of the file, without the newline.
  static std::string Format(const RecordedTouch& touch);

  // What ParseLine brought into range: empty, or what was wrong and what it became.
  struct Corrections {
    std::string frame;
    std::string position;
  };
  // Parses one line; `error` says what is wrong with it.
  static std::optional<RecordedTouch> ParseLine(const std::string& line, std::string& error,
                                                Corrections* corrected = nullptr);
};
