// Opening the preferences store: checking the file and moving a damaged one aside.
#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// FULL flushes the WAL to the device at every commit, so a set that returned survives a power
// cut, not only a killed process. It costs a flush per set (a median of about 165 us against
// about 22 us for NORMAL on the development machine, bench/bench_store.cpp), which sets at
// event rate can afford.
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";
// Only another process (someone inspecting the save with the sqlite3 shell) can hold a lock;
// waiting longer than this would be felt as a stall in play.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// What the connection found: the content of the file is bad (move it aside and start again),
// or something else went wrong (a lock, a full disk) and the file itself may well be fine.
struct Failure {
  std::string error;
  bool unreadable = false;
};

bool IsUnreadableCode(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_CANTOPEN:
    // A plain SQL error here means the schema is not ours (a "prefs" that is not our table).
    case SQLITE_ERROR:
      return true;
    default:
      return false;
  }
}

Failure FromSqlite(sqlite3* db, int code) {
  return Failure{fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code),
                 IsUnreadableCode(code)};
}

// Runs one statement to the end; when `firstText` is given it receives the first column of the
// first row (PRAGMAs report that way).
bool Exec(sqlite3* db, const char* sql, Failure& failure, std::string* firstText = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  bool first = true;
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && first && firstText) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      *firstText = text ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc == SQLITE_ROW) first = false;
  }
  if (rc != SQLITE_DONE) failure = FromSqlite(db, rc);
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE;
}

// The columns must be ours, in order, with the key as primary key: the upsert depends on it.
// No prefs table yet is fine; it is created after the checks.
bool HasOurShape(sqlite3* db, Failure& failure) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr) != SQLITE_OK) {
    failure = FromSqlite(db, sqlite3_errcode(db));
    return false;
  }
  static constexpr const char* kColumns[] = {"key", "kind", "value"};
  int column = 0;
  bool ok = true;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const bool isKey = column == 0;
    if (column >= 3 || !name || sqlite3_stricmp(name, kColumns[column]) != 0 ||
        (sqlite3_column_int(statement, 5) != 0) != isKey) {
      ok = false;
    }
    ++column;
  }
  if (rc != SQLITE_DONE) {
    failure = FromSqlite(db, rc);
    ok = false;
  } else if (!ok || (column != 3 && column != 0)) {  // no table at all is a new store
    failure = Failure{"table prefs does not have the columns key (primary key), kind, value", true};
    ok = false;
  }
  sqlite3_finalize(statement);
  return ok;
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, Failure& failure) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  if (rc != SQLITE_OK) failure = FromSqlite(db, rc);
  return rc == SQLITE_OK;
}

bool Configure(sqlite3* db, bool inMemory, Failure& failure) {
  if (inMemory) return true;
  std::string mode;
  if (!Exec(db, "PRAGMA journal_mode=WAL", failure, &mode)) return false;
  if (mode != "wal") {
    failure = Failure{"journal mode stays " + mode + " instead of wal", false};
    return false;
  }
  return Exec(db, kSynchronous, failure);
}

// Reads only, so a file that fails here is moved aside as it was found (SQLite may rebuild its
// -shm scratch index, which holds no data).
bool Validate(sqlite3* db, Failure& failure) {
  std::string check;
  // The first read of a file that is not a database fails here, with SQLITE_NOTADB.
  if (!Exec(db, "PRAGMA quick_check(1)", failure, &check)) return false;
  if (check != "ok") {
    failure = Failure{"quick_check: " + check, true};
    return false;
  }
  return HasOurShape(db, failure);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the file to <name>.corrupt-<UTC time>, and its WAL and shared-memory files along
// with it under the same suffixes, so the sqlite3 shell opens the moved copy as it was. The side
// files go first: a stale WAL left beside the fresh store could be replayed into it.
bool MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  moved = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(moved, ec)); ++n) moved = base + "-" + std::to_string(n);
  for (const char* side : {"-wal", "-shm"}) {
    const fs::path from = file.string() + side;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, moved.string() + side, ec);
    if (ec) {
      error = fmt::format("{}: {}", from.string(), ec.message());
      return false;
    }
  }
  fs::rename(file, moved, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Connect(const fs::path& file, std::string& error, bool& unreadable) {
  const bool inMemory = file.empty();
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(inMemory ? ":memory:" : file.c_str(), &db, flags, nullptr);
  // SQLite hands out a handle even when opening fails; the store closes it on every path.
  std::unique_ptr<PrefsStore> store(new PrefsStore(db, file));
  Failure failure;
  if (rc != SQLITE_OK) {
    failure = FromSqlite(db, rc);
  } else {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (Validate(db, failure) && Configure(db, inMemory, failure) && Exec(db, kCreateTable, failure) &&
        Prepare(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = ?2", &store->selectValue_, failure) &&
        Prepare(db, "SELECT 1 FROM prefs WHERE key = ?1", &store->selectKey_, failure) &&
        Prepare(db,
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                &store->upsert_, failure) &&
        Prepare(db, "DELETE FROM prefs WHERE key = ?1", &store->deleteKey_, failure) &&
        Prepare(db, "DELETE FROM prefs", &store->deleteAll_, failure)) {
      return store;
    }
  }
  // Closing would otherwise checkpoint the WAL into the file, or delete a WAL it found no
  // valid frames in: a file that is moved aside must be moved as it was found.
  if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  error = failure.error;
  unreadable = failure.unreadable;
  return nullptr;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
  std::string error;
  bool unreadable = false;
  auto store = Connect({}, error, unreadable);
  if (!store) Log::Error("Prefs store could not be opened in memory: " + error);
  return store;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    Log::Error(fmt::format("Prefs store folder {} could not be created: {}", folder.string(),
                           ec ? ec.message() : "not a directory"));
    return nullptr;
  }
  const fs::path file = folder / kFileName;
  std::string error;
  bool unreadable = false;
  if (auto store = Connect(file, error, unreadable)) return store;
  if (!unreadable) {
    Log::Error(fmt::format("Prefs store {} could not be opened: {}", file.string(), error));
    return nullptr;
  }
  fs::path moved;
  std::string moveError;
  if (!MoveAside(file, moved, moveError)) {
    Log::Error(fmt::format("Prefs store {} could not be read ({}) and could not be moved aside: {}",
                           file.string(), error, moveError));
    return nullptr;
  }
  Log::Error(fmt::format("Prefs store {} could not be read ({}); moved it to {} and started a fresh store",
                         file.string(), error, moved.string()));
  auto store = Connect(file, error, unreadable);
  if (!store) Log::Error(fmt::format("Prefs store {} could not be created: {}", file.string(), error));
  return store;
}

}  // namespace engine
