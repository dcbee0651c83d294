// The save folder: command-line override, then the XDG data home.
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Unset and empty mean the same under the XDG rules.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  // The pointer belongs to the environment, so callers copy it into a path straight away.
  return value && *value ? value : nullptr;
}

}  // namespace

fs::path DataFolder::Locate(std::string_view appName, const fs::path& overridePath) {
  if (!overridePath.empty()) return overridePath;
  // A relative value falls through to HOME and is not reported as an error.
  if (const char* xdg = Variable("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / appName;
  }
  if (const char* home = Variable("HOME")) return fs::path(home) / ".local" / "share" / appName;
  return {};
}

DataFolder::Result DataFolder::Prepare(std::string_view appName, const fs::path& overridePath) {
  Result result;
  result.path = Locate(appName, overridePath);
  // Only an empty path stops here; the failures below leave `path` filled in, so callers must test
  // ok() and not the path.
  if (result.path.empty()) {
    result.error = "No data folder: neither XDG_DATA_HOME nor HOME is set";
    return result;
  }
  std::error_code ec;
  fs::create_directories(result.path, ec);
  // For a folder that already exists create_directories returns false with `ec` clear, so the code
  // is tested and not the return value.
  if (ec) {
    result.error = "Data folder " + result.path.string() + " could not be created: " + ec.message();
  } else if (!fs::is_directory(result.path, ec)) {
    result.error = "Data folder " + result.path.string() + " is not a folder";
  }
  return result;
}

}  // namespace engine
