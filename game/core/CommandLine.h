// The options of the brigade executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/DateTime.h"

struct CommandLine {
  bool headless = false;
  long frames = -1;  // run this many frames, then exit 0; negative: until the window closes
  std::optional<glm::ivec2> size;
  std::string dataDir;
  std::string resources;
  std::optional<uint64_t> seed;
  // The calendar clock reads this the whole run (a sign-in tomorrow, a time away, a replay that
  // writes the same save on any day); otherwise the device's.
  std::optional<engine::DateTime> clock;
  std::string screenshot;
  // The scene the run starts from; the start scene's Launch component brings the game up through
  // the phases of game/core/StartUp.h.
  std::string scene = "Scenes/Start";
  // A named state of the play screen set up after start-up, for looking at it ("fire-engine", "reward", ...).
  std::string preview;
  // Pixels a notch or system bar covers at the left, bottom, right and top edges.
  std::optional<glm::ivec4> insets;
  // Start at this level for a look.
  std::optional<int32_t> level;
  // Every touch of the run written to this file as JSON lines; touches played back from one.
  std::string record;
  std::string replay;
  // The bot plays; with `autoplayLevels` it stops once it has won that many levels.
  bool autoplay = false;
  long autoplayLevels = 0;
  // A side file of what the run has made safe, checked when a run starts again on the same save.
  std::string ledger;
  bool help = false;
  bool stats = false;  // print frame statistics once a second (drawn runs only)
  bool version = false;

  // Nothing, with `error` set, when an option is unknown, given twice or has a malformed or empty
  // value, or when --headless comes without --frames.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();

  // A look shows the game without playing it for the player: --preview, --level, and a --screenshot
  // that neither the bot nor a replay plays. It runs on an in-memory copy of the save, so it shows
  // the player's progress and changes nothing of it.
  bool IsLook() const;
  // Why an output (--record, --screenshot, --ledger) may not be written where it is asked to be:
  // the path is one of `saveFiles` (whatever way it is spelt: links, dots, a hard link), a
  // directory, a device or anything else but a regular file, the replay being played, or another
  // output. Empty when every output may be written.
  std::string RefusedOutput(const std::vector<std::filesystem::path>& saveFiles) const;
  // Why --size cannot be drawn by a GL driver that draws frames of at most `most` pixels; empty when it can.
  std::string SizeBeyond(glm::ivec2 most) const;
};
