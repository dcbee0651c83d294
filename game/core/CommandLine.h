// The options of the brigade executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct CommandLine {
  bool headless = false;
  long frames = -1;  // run this many frames, then exit 0; negative: until the window closes
  std::optional<glm::ivec2> size;
  std::string dataDir;
  std::string resources;
  std::optional<uint64_t> seed;
  std::string screenshot;
  std::string scene = "Scenes/Start";
  bool help = false;
  bool stats = false;  // print frame statistics once a second (drawn runs only)

  // Nothing, with `error` set, when an option is unknown or its value is malformed.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};
