// A save file that opens and reads like any other but refuses every write, the way a save on a
// failing disk behaves: what a test needs to see how the game copes when nothing can be saved.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/PrefsStore.h"
#include "helpers/SqliteShell.h"

namespace testing_support {

// Creates prefs.db in `folder` holding the rows of `seedSql` (INSERT INTO prefs(key, kind, value) ...),
// then opens it. Null when the sqlite3 shell is missing or the file cannot be made.
inline std::unique_ptr<engine::PrefsStore> OpenSaveThatRefusesWrites(const std::filesystem::path& folder,
                                                                      const std::string& seedSql = "") {
  if (!HaveSqliteShell()) return nullptr;
  // The store creates its table on first open; the triggers then turn every change away.
  if (!engine::PrefsStore::Open(folder)) return nullptr;
  const std::string refuse = " BEGIN SELECT RAISE(ABORT, 'the disk refuses writes'); END;";
  SqliteShell(folder / engine::PrefsStore::kFileName,
              seedSql + "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs" + refuse +
                  "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs" + refuse +
                  "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs" + refuse);
  return engine::PrefsStore::Open(folder);
}

}  // namespace testing_support
