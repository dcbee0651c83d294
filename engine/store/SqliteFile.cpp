// Opening SQLite files of the store layer: WAL set-up, checks, and moving a damaged file aside.
#include "engine/store/SqliteFile.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/FolderSync.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// FULL flushes the WAL to the device at every commit, so a write that returned survives a power
// cut, not only a killed process. It costs a flush per write (a median of about 165 us against
// about 22 us for NORMAL on the development machine, bench/bench_store.cpp), which writes at
// event rate can afford.
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";

// Only content that SQLite calls damaged is to blame on the file. A file that cannot be opened for
// permission, a lock or the disk may hold good progress and is left where it is; the one exception
// is a folder sitting where the file should be, which holds no save.
bool IsUnreadableCode(int code, int systemError) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    // A plain SQL error here means the schema is not ours (a table of our name that is not ours).
    case SQLITE_ERROR:
      return true;
    case SQLITE_CANTOPEN:
      return systemError == EISDIR;
    default:
      return false;
  }
}

// The operating system's reason ("permission denied") behind a file that could not be opened or read.
std::string SystemReason(int code, int systemError) {
  const int primary = code & 0xff;
  if (systemError == 0 || (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR)) return {};
  std::string reason = std::generic_category().message(systemError);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return ": " + reason;
}

// SQLite's own automatic checkpoint is a WAL hook too, and setting ours replaces it: this one
// folds the WAL into the file once it holds 32 pages (128 KiB; SQLite's own limit, 1000 pages,
// lets each file's WAL grow to 4 MB, which a small or nearly full disk cannot take), then has the
// folder mirrored. A passive checkpoint with no reader about folds in everything, and the next
// commit writes the WAL from its start again, so the file stops growing at about that size. The
// commit that checkpoints pays for copying the pages and one more flush: on the development
// machine, busy with other builds (bench/bench_store.cpp), the median set went from about 100 to
// about 125 us and the mean from about 140 to about 200 us. Truncating the WAL at each checkpoint
// would cost more: a WAL that grows again from nothing took a median of 185 to 215 us a set.
constexpr int kCheckpointPages = 32;
// A commit bigger than the checkpoint size (a long group) grows the WAL past it; the file is cut
// back to this once it is folded in.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=262144";

int OnCommit(void*, sqlite3* db, const char* name, int walPages) {
  if (walPages >= kCheckpointPages) sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  FolderSync::Changed();
  return SQLITE_OK;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::string ColumnList(const std::vector<std::string_view>& columns, int primaryKey) {
  std::string list;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) list += ", ";
    list += columns[i];
    if (static_cast<int>(i) == primaryKey) list += " (primary key)";
  }
  return list;
}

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

}  // namespace

SqliteFile::Failure SqliteFile::FromSqlite(sqlite3* db, int code) {
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  return Failure{fmt::format("{} (code {}){}", db ? sqlite3_errmsg(db) : sqlite3_errstr(code), code,
                             SystemReason(code, systemError)),
                 IsUnreadableCode(code, systemError)};
}

bool SqliteFile::Connect(const fs::path& file, sqlite3** db, Failure& failure) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), db, flags, nullptr);
  if (rc != SQLITE_OK) {
    failure = FromSqlite(*db, rc);
    // SQLite retries a file it could not create as read-only and reports that second attempt
    // ("no such file"); the real reason is the folder.
    std::error_code ec;
    if ((rc & 0xff) == SQLITE_CANTOPEN && !file.empty() && !fs::exists(fs::symlink_status(file, ec)) &&
        ::access(file.parent_path().c_str(), W_OK | X_OK) != 0) {
      failure.error += fmt::format("; its folder cannot be written{}", SystemReason(rc, errno));
    }
    return false;
  }
  // SQLite quietly opens a file it may not write for reading only; every write would then fail.
  if (!file.empty() && sqlite3_db_readonly(*db, "main") == 1) {
    failure = Failure{"the file may not be written", false};
    return false;
  }
  sqlite3_extended_result_codes(*db, 1);
  // Only another process (someone inspecting the file with the sqlite3 shell) can hold a lock;
  // waiting longer than this would be felt as a stall in play.
  sqlite3_busy_timeout(*db, 100);
  return true;
}

bool SqliteFile::Exec(sqlite3* db, const char* sql, Failure& failure, std::string* firstText) {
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

bool SqliteFile::Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, Failure& failure) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  if (rc != SQLITE_OK) failure = FromSqlite(db, rc);
  return rc == SQLITE_OK;
}

bool SqliteFile::Configure(sqlite3* db, bool inMemory, Failure& failure) {
  if (inMemory) return true;
  std::string mode;
  if (!Exec(db, "PRAGMA journal_mode=WAL", failure, &mode)) return false;
  if (mode != "wal") {
    failure = Failure{"journal mode stays " + mode + " instead of wal", false};
    return false;
  }
  // Called after every commit that reached the WAL, once its lock is released.
  sqlite3_wal_hook(db, OnCommit, nullptr);
  std::string limit;
  return Exec(db, kJournalSizeLimit, failure, &limit) && Exec(db, kSynchronous, failure);
}

bool SqliteFile::Validate(sqlite3* db, std::string_view table, const std::vector<std::string_view>& columns,
                          int primaryKey, Failure& failure) {
  std::string check;
  // The first read of a file that is not a database fails here, with SQLITE_NOTADB.
  if (!Exec(db, "PRAGMA quick_check(1)", failure, &check)) return false;
  if (check != "ok") {
    failure = Failure{"quick_check: " + check, true};
    return false;
  }
  sqlite3_stmt* statement = nullptr;
  const std::string sql = fmt::format("PRAGMA table_info({})", table);
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    failure = FromSqlite(db, sqlite3_errcode(db));
    return false;
  }
  size_t column = 0;
  bool ok = true;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    const bool isKey = static_cast<int>(column) == primaryKey;
    if (column >= columns.size() || !name || sqlite3_stricmp(name, std::string(columns[column]).c_str()) != 0 ||
        (sqlite3_column_int(statement, 5) != 0) != isKey) {
      ok = false;
    }
    ++column;
  }
  if (rc != SQLITE_DONE) {
    failure = FromSqlite(db, rc);
    ok = false;
  } else if (!ok || (column != columns.size() && column != 0)) {  // no table at all is a new file
    failure = Failure{fmt::format("table {} does not have the columns {}", table, ColumnList(columns, primaryKey)),
                      true};
    ok = false;
  }
  sqlite3_finalize(statement);
  return ok;
}

// The side files go first: a stale WAL left beside the fresh file could be replayed into it.
bool SqliteFile::MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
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

// Closing would otherwise checkpoint the WAL into the file, or delete a WAL it found no valid
// frames in: a file that is moved aside must be moved as it was found.
void SqliteFile::KeepAsFound(sqlite3* db) {
  if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool SqliteFile::IsRefusedWrite(int code) {
  switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
      return true;
    default:
      return false;
  }
}

std::string SqliteFile::UnsavedReason(sqlite3* db, int code) {
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) return "the disk is full";
  if ((code & 0xff) == SQLITE_READONLY || systemError == EROFS || systemError == EACCES || systemError == EPERM) {
    return kReadOnlyReason;
  }
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return "the save is in use by another program";
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

bool SqliteFile::CopyInto(sqlite3* from, sqlite3* to, Failure& failure) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    failure = FromSqlite(to, sqlite3_errcode(to));
    return false;
  }
  const int step = sqlite3_backup_step(backup, -1);
  const int rc = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || rc != SQLITE_OK) {
    failure = FromSqlite(from, step != SQLITE_DONE ? step : rc);
    return false;
  }
  return true;
}

bool SqliteFile::ConnectReadOnly(const fs::path& file, sqlite3** db, Failure& failure) {
  const std::string uri = FileUri(file);
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  std::error_code ec;
  const bool walThere = fs::exists(fs::symlink_status(file.string() + "-wal", ec));
  const std::uintmax_t walSize = walThere ? fs::file_size(file.string() + "-wal", ec) : 0;
  const bool walHoldsFrames = walThere && !ec && walSize > 0;
  // With no WAL at all everything is in the file, which is then read as it lies: no lock, and no
  // WAL or shared-memory file made beside it. A WAL may hold the last writes of a copy of the game
  // that runs or was killed: it is read through SQLite's shared memory, as any reader of a live save.
  std::vector<const char*> queries;
  if (walThere) queries.push_back("?mode=ro");
  // An immutable file is read without its WAL: only right when the WAL holds no writes.
  if (!walHoldsFrames) queries.push_back("?mode=ro&immutable=1");
  for (const char* query : queries) {
    if (*db) sqlite3_close_v2(*db);
    *db = nullptr;
    int rc = sqlite3_open_v2((uri + query).c_str(), db, flags, nullptr);
    // Whatever happens, closing must neither checkpoint nor remove the WAL: it is not ours.
    KeepAsFound(*db);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(*db, 1);
      // A running copy of the game writes at event rate; its commits are short.
      sqlite3_busy_timeout(*db, 1000);
      // Reading a WAL file needs its shared-memory file, which a read-only folder cannot hold.
      rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) return true;
    }
    failure = FromSqlite(*db, rc);
  }
  return false;
}

SqliteFile::SideFiles SqliteFile::FindSideFiles(const fs::path& file) {
  std::error_code ec;
  return SideFiles{fs::exists(fs::symlink_status(file.string() + "-wal", ec)),
                   fs::exists(fs::symlink_status(file.string() + "-shm", ec))};
}

void SqliteFile::RemoveOwnSideFiles(const fs::path& file, SideFiles found) {
  std::error_code ec;
  const fs::path wal = file.string() + "-wal";
  // A WAL with frames in it is kept whoever made it: it may hold the last writes.
  if (!found.wal && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
  if (!found.shm) fs::remove(file.string() + "-shm", ec);
}

bool SqliteFile::PrepareFolder(const fs::path& folder, std::string_view label) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    Log::Error(fmt::format("{} folder {} could not be created: {}", label, folder.string(),
                           ec ? ec.message() : "not a directory"));
    return false;
  }
  return true;
}

void SqliteFile::LogOpenFailure(std::string_view label, const fs::path& file, const std::string& error) {
  Log::Error(fmt::format("{} {} could not be opened: {}", label, file.string(), error));
}

bool SqliteFile::Recover(std::string_view label, const fs::path& file, const std::string& error) {
  fs::path moved;
  std::string moveError;
  if (!MoveAside(file, moved, moveError)) {
    Log::Error(fmt::format("{} {} could not be read ({}) and could not be moved aside: {}", label, file.string(),
                           error, moveError));
    return false;
  }
  Log::Error(fmt::format("{} {} could not be read ({}); moved it to {} and started a fresh store", label,
                         file.string(), error, moved.string()));
  return true;
}

void SqliteFile::LogCreateFailure(std::string_view label, const fs::path& file, const std::string& error) {
  Log::Error(fmt::format("{} {} could not be created: {}", label, file.string(), error));
}

}  // namespace engine
