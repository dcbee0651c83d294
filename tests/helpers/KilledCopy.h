// What a kill at this moment would leave of a save: its files copied as they are on disk, so nothing
// the process has not committed (an open group's changes) is in the copy.
#pragma once

#include <filesystem>

#include "engine/store/PrefsStore.h"

namespace testing_support {

// Copies the store's file and its write-ahead log from `folder` into `into` (created). The copy opens
// as the save would after a kill; the shared-memory index is left behind, as it is rebuilt.
inline void CopyAsKilled(const std::filesystem::path& folder, const std::filesystem::path& into) {
  namespace fs = std::filesystem;
  fs::create_directories(into);
  const fs::path db = engine::PrefsStore::kFileName;
  for (const fs::path name : {db, fs::path(db.string() + "-wal")}) {
    if (fs::exists(folder / name)) fs::copy_file(folder / name, into / name, fs::copy_options::overwrite_existing);
  }
}

}  // namespace testing_support
