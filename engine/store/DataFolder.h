// Finds and creates the folder where the game keeps its save.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  struct Result {
    std::filesystem::path path;
    // Empty on success; otherwise names the folder that could not be made.
    std::string error;
    bool ok() const { return error.empty(); }
  };

  // The folder to use, without touching the disk: `overridePath` when not empty (the
  // --data-dir option), else $XDG_DATA_HOME/<appName>, else $HOME/.local/share/<appName>.
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Empty when
  // neither variable gives a usable folder.
  static std::filesystem::path Locate(std::string_view appName, const std::filesystem::path& overridePath);
  // Locates the folder and creates it with its parents. On failure nothing is written
  // anywhere else: the caller decides how to go on without a save folder.
  static Result Prepare(std::string_view appName, const std::filesystem::path& overridePath);
};

}  // namespace engine
