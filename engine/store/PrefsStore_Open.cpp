// Opening the preferences store: checking the file, moving a damaged one aside, and copies in memory.
#include <fmt/format.h>
#include <sqlite3.h>

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/SqliteFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Failure = SqliteFile::Failure;

// IF NOT EXISTS accepts a table of that name whatever its columns are, so Connect runs Validate
// first. The value column has no declared type, so SQLite keeps each value in the storage class it
// was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

}  // namespace

// Validate only reads and comes before Configure switches the file to WAL, so a file that fails
// its checks has not been converted. The && chain stops at the first failing step, and failure
// then describes that step. On success error and unreadable are left untouched.
std::unique_ptr<PrefsStore> PrefsStore::Connect(const fs::path& file, std::string& error, bool& unreadable) {
  const bool inMemory = file.empty();
  sqlite3* db = nullptr;
  Failure failure;
  const bool connected = SqliteFile::Connect(file, &db, failure);
  // SQLite hands out a handle even when opening fails; the store closes it on every path.
  std::unique_ptr<PrefsStore> store(new PrefsStore(db, file));
  if (connected) {
    // The upsert depends on the key being the primary key.
    if (SqliteFile::Validate(db, "prefs", {"key", "kind", "value"}, 0, failure) &&
        SqliteFile::Configure(db, inMemory, failure) && SqliteFile::Exec(db, kCreateTable, failure) &&
        SqliteFile::Prepare(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = ?2", &store->selectValue_,
                            failure) &&
        SqliteFile::Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", &store->selectKey_, failure) &&
        SqliteFile::Prepare(db,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            &store->upsert_, failure) &&
        SqliteFile::Prepare(db, "DELETE FROM prefs WHERE key = ?1", &store->deleteKey_, failure) &&
        SqliteFile::Prepare(db, "DELETE FROM prefs", &store->deleteAll_, failure)) {
      return store;
    }
  }
  // Has to happen before the return, which destroys the store and with it closes the handle.
  SqliteFile::KeepAsFound(db);
  error = failure.error;
  unreadable = failure.unreadable;
  return nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory(std::string_view unsavedReason) {
  std::string error;
  // Required by Connect but ignored here: with no file there is nothing to move aside.
  bool unreadable = false;
  auto store = Connect({}, error, unreadable);
  if (!store) Log::Error("Prefs store could not be opened in memory: " + error);
  if (store) store->unsavedReason_ = unsavedReason;
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::CopyOf(const fs::path& file, std::string& error) {
  sqlite3* db = nullptr;
  Failure failure;
  std::unique_ptr<PrefsStore> copy;
  if (SqliteFile::ConnectReadOnly(file, &db, failure) &&
      SqliteFile::Validate(db, "prefs", {"key", "kind", "value"}, 0, failure)) {
    bool unreadable = false;
    // Connect prepares the statements while the database is still empty; SQLite compiles them
    // again by itself once CopyInto has changed the schema. Its error goes into failure.error, so
    // the caller gets the reason of whichever step failed.
    copy = Connect({}, failure.error, unreadable);
    if (copy && !SqliteFile::CopyInto(db, copy->db_, failure)) copy.reset();
  }
  // The source is closed on success and failure alike; the copy has its own database, and a null
  // handle is a no-op.
  sqlite3_close_v2(db);
  if (!copy) error = failure.error;
  return copy;
}

// Returns null without logging when the copy fails; OpenInFolder then logs the error of the first
// open.
std::unique_ptr<PrefsStore> PrefsStore::CopyReadOnly(const fs::path& file) {
  std::string error;
  std::unique_ptr<PrefsStore> copy = CopyOf(file, error);
  if (copy) {
    copy->path_ = file;
    copy->unsavedReason_ = SqliteFile::kReadOnlyReason;
    Log::Error("Prefs store " + file.string() +
               " may not be written; play goes on in memory from the progress it holds, and nothing is saved in "
               "this run");
  }
  return copy;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenCopyInMemory(const fs::path& folder) {
  if (folder.empty()) return OpenInMemory();
  const fs::path file = folder / kFileName;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is reported
  // below as not a file.
  if (!fs::exists(fs::symlink_status(file, ec))) return OpenInMemory();  // nothing saved yet
  std::string error;
  if (!fs::is_regular_file(file, ec)) {
    error = "not a file";
  } else if (auto copy = CopyOf(file, error)) {
    return copy;
  }
  Log::Error(fmt::format("Prefs store {} could not be read ({}); this run starts from an empty copy and leaves the "
                         "file as it is",
                         file.string(), error));
  return OpenInMemory();
}

// A file with the wrong columns comes back unreadable, is renamed, and Connect runs again on the
// freed name. A read-only file fails with unreadable false, so it stays in place and CopyReadOnly
// is tried.
std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& folder) {
  return SqliteFile::OpenInFolder<PrefsStore>(folder, kFileName, "Prefs store", &PrefsStore::Connect,
                                              &PrefsStore::CopyReadOnly);
}

}  // namespace engine
