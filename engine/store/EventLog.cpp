// The append-only event log on SQLite.
#include "engine/store/EventLog.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <ctime>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/SqliteFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Failure = SqliteFile::Failure;

// AUTOINCREMENT never hands out an id twice, so ordering by id gives the order of insertion. The
// columns without NOT NULL hold the optional fields of an event. IF NOT EXISTS lets the statement
// run on every open.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
    "kind TEXT NOT NULL, status INTEGER, progress TEXT, score INTEGER, event_name TEXT, value REAL)";
// Append-only is part of the file, so a tool cannot quietly rewrite what was reported.
constexpr const char* kNoUpdate =
    "CREATE TRIGGER IF NOT EXISTS events_no_update BEFORE UPDATE ON events "
    "BEGIN SELECT RAISE(ABORT, 'the event log is append-only'); END";
constexpr const char* kNoDelete =
    "CREATE TRIGGER IF NOT EXISTS events_no_delete BEFORE DELETE ON events "
    "BEGIN SELECT RAISE(ABORT, 'the event log is append-only'); END";

// The same names in the same order as in kCreateTable and in the SELECT of Connect. ReadAll
// fetches by position, so a new column has to be added in all of these together.
const std::vector<std::string_view> kColumns = {"id", "time", "kind", "status", "progress", "score", "event_name", "value"};

// UTC with milliseconds: sorts as text and reads without a time zone in mind.
std::string UtcTimeText() {
  // 1500 ms splits into second 1 and remainder 500, giving 1970-01-01T00:00:01.500Z. The remainder
  // is padded to three digits (7 becomes .007), without which the texts would not sort by time.
  const std::int64_t ms = Clock::UnixTimeMilliseconds();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return fmt::format("{}.{:03}Z", text, static_cast<int>(ms % 1000));
}

// No text is stored as NULL, which stays distinct from an empty text. SQLITE_TRANSIENT makes
// SQLite take its own copy, so the caller's string need not outlive the call.
void BindText(sqlite3_stmt* statement, int index, const std::optional<std::string>& text) {
  if (text) {
    sqlite3_bind_text(statement, index, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(statement, index);
  }
}

void BindInt(sqlite3_stmt* statement, int index, const std::optional<std::int32_t>& value) {
  if (value) {
    sqlite3_bind_int(statement, index, *value);
  } else {
    sqlite3_bind_null(statement, index);
  }
}

// The length comes from SQLite and not from a terminating zero, so a text with a zero byte inside
// is read whole. It is asked for after the text, because fetching the text may convert the value
// and change its size.
std::optional<std::string> ColumnText(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLite reads NULL as 0 here, so the type is tested first to tell a missing number from a real
// zero.
std::optional<std::int32_t> ColumnInt(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int(statement, column);
}

}  // namespace

EventLog::EventLog(sqlite3* db, fs::path path) : db_(db), path_(std::move(path)) {}

// Statements go before the connection they were prepared on; otherwise sqlite3_close_v2 would keep
// it open until they were finalized. The calls accept null.
EventLog::~EventLog() {
  sqlite3_finalize(insert_);
  sqlite3_finalize(selectAll_);
  sqlite3_close_v2(db_);
}

// An empty `file` means a database in memory. The steps run in order and stop at the first
// failure, which `failure` then describes: the file is validated before the table and triggers are
// created in it, and the statements are prepared last because they need the table to exist.
std::unique_ptr<EventLog> EventLog::Connect(const fs::path& file, std::string& error, bool& unreadable) {
  const bool inMemory = file.empty();
  sqlite3* db = nullptr;
  Failure failure;
  const bool connected = SqliteFile::Connect(file, &db, failure);
  // Owns the connection from here on, even when connecting failed, so each way out without a log
  // closes it.
  std::unique_ptr<EventLog> log(new EventLog(db, file));
  if (connected) {
    if (SqliteFile::Validate(db, "events", kColumns, 0, failure) &&
        SqliteFile::Configure(db, inMemory, failure) && SqliteFile::Exec(db, kCreateTable, failure) &&
        SqliteFile::Exec(db, kNoUpdate, failure) && SqliteFile::Exec(db, kNoDelete, failure) &&
        SqliteFile::Prepare(db,
                            "INSERT INTO events(time, kind, status, progress, score, event_name, value) "
                            "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                            &log->insert_, failure) &&
        SqliteFile::Prepare(db,
                            "SELECT id, time, kind, status, progress, score, event_name, value FROM events ORDER BY id",
                            &log->selectAll_, failure)) {
      return log;
    }
  }
  // Has to happen while the connection is still open: `log` closes it on return.
  SqliteFile::KeepAsFound(db);
  error = failure.error;
  unreadable = failure.unreadable;
  return nullptr;
}

std::unique_ptr<EventLog> EventLog::Open(const fs::path& folder, std::string_view fileName) {
  return SqliteFile::OpenInFolder<EventLog>(folder, fileName, "Event log", &EventLog::Connect, &EventLog::CopyReadOnly);
}

// Builds an empty log in memory, table and statements included, then fills it from the file. Null
// when any step fails.
std::unique_ptr<EventLog> EventLog::CopyReadOnly(const fs::path& file) {
  sqlite3* db = nullptr;
  Failure failure;
  std::unique_ptr<EventLog> copy;
  if (SqliteFile::ConnectReadOnly(file, &db, failure) &&
      SqliteFile::Validate(db, "events", kColumns, 0, failure)) {
    std::string error;
    bool unreadable = false;
    copy = Connect({}, error, unreadable);
    if (copy && SqliteFile::CopyInto(db, copy->db_, failure)) {
      // The path is kept so that messages name the real file; the flag stops Append from moving to
      // memory a second time.
      copy->path_ = file;
      copy->inMemory_ = true;
      Log::Error("Event log " + file.string() + " may not be written; this run's events stay in memory");
    } else {
      copy.reset();
    }
  }
  // No EventLog owns this source connection, so it is closed here on success and failure alike.
  sqlite3_close_v2(db);
  return copy;
}

std::unique_ptr<EventLog> EventLog::OpenInMemory() {
  std::string error;
  bool unreadable = false;
  auto log = Connect({}, error, unreadable);
  if (!log) Log::Error("Event log could not be opened in memory: " + error);
  return log;
}

// Tries the insert once, and after a failure that is not a refused write moves a log on a file to
// memory and tries once more. True means the event is stored, possibly only in memory; a log
// already in memory just reports the failure.
bool EventLog::Append(const Event& event) {
  // Taken once, so a repeated insert carries the time of the first attempt.
  const std::string time = UtcTimeText();
  // Binds the row and steps it; outside an explicit transaction the insert commits on its own.
  auto insert = [&] {
    // The indices follow ?1 to ?7 of the INSERT; the id is not bound, so SQLite assigns it.
    sqlite3_bind_text(insert_, 1, time.c_str(), static_cast<int>(time.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, event.kind.c_str(), static_cast<int>(event.kind.size()), SQLITE_TRANSIENT);
    BindInt(insert_, 3, event.status);
    BindText(insert_, 4, event.progress);
    BindInt(insert_, 5, event.score);
    BindText(insert_, 6, event.eventName);
    if (event.value) {
      sqlite3_bind_double(insert_, 7, *event.value);
    } else {
      sqlite3_bind_null(insert_, 7);
    }
    const int rc = sqlite3_step(insert_);
    // Without the reset the statement could not be bound again for the next event. A reset keeps
    // the old bindings, hence the separate clearing.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
    return rc;
  };
  const int rc = insert();
  if (rc == SQLITE_DONE) return true;
  // Logged before the fallback, while `db_` is still the connection that failed. The lambda
  // reaches `insert_` through this object, so after GoOnInMemory has swapped it the same call
  // writes to the copy.
  Log::Error(fmt::format("Event log could not append a {} event to {}: {}", event.kind,
                         path_.empty() ? std::string(":memory:") : path_.string(), sqlite3_errmsg(db_)));
  // The same row again, on the copy in memory.
  return !path_.empty() && !inMemory_ && !SqliteFile::IsRefusedWrite(rc) && GoOnInMemory(rc) &&
         insert() == SQLITE_DONE;
}

// Copies the events so far into a new log in memory and takes over its handles. Until the copy has
// succeeded no member changes, so a failure leaves the log on its file.
bool EventLog::GoOnInMemory(int code) {
  // Read first, before the copying below can replace the error held by the connection.
  const std::string reason = SqliteFile::UnsavedReason(db_, code);
  std::string error;
  bool unreadable = false;
  std::unique_ptr<EventLog> memory = Connect({}, error, unreadable);
  Failure failure;
  if (memory && !SqliteFile::CopyInto(db_, memory->db_, failure)) error = failure.error;
  if (!memory || !error.empty()) {
    Log::Error(fmt::format("Event log could not go on in memory after {} failed: {}", path_.string(), error));
    return false;
  }
  // The file is left as it is: no checkpoint on close, nothing more written to it.
  SqliteFile::KeepAsFound(db_);
  // All three change together, as a statement works only on the connection that prepared it.
  // `memory` ends up with the file's handles, and its destructor closes them on return.
  std::swap(db_, memory->db_);
  std::swap(selectAll_, memory->selectAll_);
  std::swap(insert_, memory->insert_);
  inMemory_ = true;
  Log::Error(fmt::format("Event log goes on in memory: {}; {} keeps the events it has", reason, path_.string()));
  return true;
}

// Rows come oldest first. If reading breaks off, the error is logged and the rows read so far are
// returned.
std::vector<EventLog::Row> EventLog::ReadAll() const {
  std::vector<Row> rows;
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    Row row;
    row.id = sqlite3_column_int64(selectAll_, 0);
    row.time = ColumnText(selectAll_, 1).value_or("");
    row.event.kind = ColumnText(selectAll_, 2).value_or("");
    row.event.status = ColumnInt(selectAll_, 3);
    row.event.progress = ColumnText(selectAll_, 4);
    row.event.score = ColumnInt(selectAll_, 5);
    row.event.eventName = ColumnText(selectAll_, 6);
    if (sqlite3_column_type(selectAll_, 7) != SQLITE_NULL) row.event.value = sqlite3_column_double(selectAll_, 7);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) Log::Error(fmt::format("Event log could not be read: {}", sqlite3_errmsg(db_)));
  // Rewinds the shared statement, so the next call starts at the first row again. It follows the
  // error message, which belongs to the last step.
  sqlite3_reset(selectAll_);
  return rows;
}

}  // namespace engine
