// Finding the resource folder of the running game.
#include "game/core/ResourceFolder.h"

#include <system_error>

namespace fs = std::filesystem;

fs::path ResourceFolder::ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> ResourceFolder::Candidates(const fs::path& executableFolder, const fs::path& sourceTree) {
  std::vector<fs::path> places;
  if (!executableFolder.empty()) {
    places.push_back(executableFolder / kBeside);
    places.push_back((executableFolder / kInstalled).lexically_normal());
  }
  if (!sourceTree.empty()) places.push_back(sourceTree);
  return places;
}

fs::path ResourceFolder::Find(const fs::path& executableFolder, const fs::path& sourceTree) {
  for (const fs::path& place : Candidates(executableFolder, sourceTree)) {
    std::error_code ec;
    // The start scene marks a resource folder; a stray "assets" folder of something else does not.
    if (fs::is_regular_file(place / "Scenes" / "Start.json", ec)) return place;
  }
  return {};
}
