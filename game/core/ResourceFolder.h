// Where the game's resources are: beside an installed or moved executable, else in the source tree.
#pragma once

#include <filesystem>
#include <vector>

class ResourceFolder {
 public:
  // Below the install prefix, next to the executable's bin folder; `cmake --install` puts them here.
  static constexpr const char* kInstalled = "../share/brigade/assets";
  // A game folder carried around whole: the executable with its assets beside it.
  static constexpr const char* kBeside = "assets";

  // The folder of the running executable; empty when the system cannot tell.
  static std::filesystem::path ExecutableFolder();
  // The places looked at, in order: beside the executable, the installed place, the source tree.
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder,
                                                       const std::filesystem::path& sourceTree);
  // The first candidate that holds the start scene; empty when none does.
  static std::filesystem::path Find(const std::filesystem::path& executableFolder,
                                    const std::filesystem::path& sourceTree);
};
