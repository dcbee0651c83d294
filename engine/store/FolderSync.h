// Mirrors the save folder to storage that outlives the page after each committed write. In a
// browser the folder lives in memory and its lasting copy is the page's IndexedDB; on a desktop
// the files already are on disk and a mirror costs nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class FolderSync {
 public:
  // A store file committed a write. The mirror runs once the current frame's work is done, so the
  // writes of one frame reach lasting storage together, in one mirror.
  static void Changed();
  // Mirrors now if anything changed since the last mirror; true when it did.
  static bool Flush();
  // Whether a write is waiting for its mirror.
  static bool pending();
  // Replaces where a mirror goes (null: the platform's own, the page's IndexedDB in a browser).
  static void SetMirror(std::function<void()> mirror);
  // Why the lasting copy cannot be made (the browser refuses this window storage); empty while it
  // can. Set by the page when its storage fails; play goes on, with nothing kept past the window.
  static const std::string& unkeptReason();
  static void SetUnkept(std::string_view reason);
  static constexpr std::string_view kStorageRefused =
      "storage is blocked in this browser window, so progress will not be kept here";
};

}  // namespace engine
