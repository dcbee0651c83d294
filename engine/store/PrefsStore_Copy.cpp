// A copy of a save in memory, for runs that look at the player's progress without changing it.
#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/SqliteFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Failure = SqliteFile::Failure;

// A file: URI for SQLite, every byte but the plain ones escaped ('?', '#' and '%' would end the path).
std::string FileUri(const fs::path& file) {
  std::string uri = "file:";
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  for (const unsigned char c : (ec ? file : absolute).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

// A read-only connection to the save that leaves the folder as it was. With no WAL beside the file
// (the game closed cleanly, or the folder may not be written) everything is in the file itself,
// which is then read as it lies, with no lock and no shared-memory file. A WAL may hold the last
// writes of a copy of the game that is running or was killed: it is read through SQLite's shared
// memory, as any reader of a live save does.
bool ConnectReadOnly(const fs::path& file, sqlite3** db, Failure& failure) {
  std::error_code ec;
  const bool wal = fs::exists(fs::symlink_status(file.string() + "-wal", ec));
  const std::string uri = FileUri(file) + (wal ? "?mode=ro" : "?mode=ro&immutable=1");
  const int rc = sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  // Whatever happens, closing must neither checkpoint nor remove the WAL: it is not ours.
  SqliteFile::KeepAsFound(*db);
  if (rc != SQLITE_OK) {
    failure = SqliteFile::FromSqlite(*db, rc);
    return false;
  }
  sqlite3_extended_result_codes(*db, 1);
  // A running copy of the game writes at event rate; its commits are short.
  sqlite3_busy_timeout(*db, 1000);
  return true;
}

// Every row of the save's table into `to`, values exactly as stored, in one transaction on each side.
bool CopyRows(sqlite3* from, sqlite3* to, Failure& failure) {
  std::string tables;
  if (!SqliteFile::Exec(from, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", failure,
                        &tables)) {
    return false;
  }
  if (tables == "0") return true;  // a save made before anything was written
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* insert = nullptr;
  bool ok = SqliteFile::Prepare(from, "SELECT key, kind, value FROM prefs", &select, failure) &&
            SqliteFile::Prepare(to, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &insert,
                                failure) &&
            SqliteFile::Exec(to, "BEGIN", failure);
  int rc = SQLITE_DONE;
  while (ok && (rc = sqlite3_step(select)) == SQLITE_ROW) {
    for (int column = 0; column < 3; ++column) sqlite3_bind_value(insert, column + 1, sqlite3_column_value(select, column));
    const int written = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (written != SQLITE_DONE) {
      failure = SqliteFile::FromSqlite(to, written);
      ok = false;
    }
  }
  if (ok && rc != SQLITE_DONE) {
    failure = SqliteFile::FromSqlite(from, rc);
    ok = false;
  }
  sqlite3_finalize(select);
  sqlite3_finalize(insert);
  if (ok) return SqliteFile::Exec(to, "COMMIT", failure);
  Failure ignored;
  SqliteFile::Exec(to, "ROLLBACK", ignored);
  return false;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenCopyInMemory(const fs::path& folder) {
  std::unique_ptr<PrefsStore> copy = OpenInMemory();
  if (!copy || folder.empty()) return copy;
  const fs::path file = folder / kFileName;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return copy;  // nothing saved yet
  Failure failure;
  bool ok = false;
  if (!fs::is_regular_file(file, ec)) {
    failure.error = "not a file";
  } else {
    sqlite3* save = nullptr;
    ok = ConnectReadOnly(file, &save, failure) &&
         SqliteFile::Validate(save, "prefs", {"key", "kind", "value"}, 0, failure) &&
         CopyRows(save, copy->db_, failure);
    sqlite3_close_v2(save);
  }
  if (ok) return copy;
  Log::Error(fmt::format("Prefs store {} could not be read ({}); this run starts from an empty copy and leaves the "
                         "file as it is",
                         file.string(), failure.error));
  return OpenInMemory();
}

}  // namespace engine
