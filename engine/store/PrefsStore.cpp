// Reading and writing typed values of the preferences store.
#include "engine/store/PrefsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SqliteFile.h"

namespace engine {
namespace {

constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindString = "string";

// Resets on every path out, so no statement keeps a read transaction open and blocks the
// WAL checkpoint.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() { sqlite3_reset(statement_); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// The text is only read during the step that follows, so no copy is made. An empty view may
// carry a null pointer, which SQLite would bind as NULL instead of as the empty key.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  assert(text.size() <= static_cast<size_t>(std::numeric_limits<int>::max()));
  sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

void BindKeyAndKind(sqlite3_stmt* statement, std::string_view key, const char* kind) {
  BindText(statement, 1, key);
  sqlite3_bind_text(statement, 2, kind, -1, SQLITE_STATIC);
}

// Steps a lookup; true when a row is there. A failing read is logged and counts as absent.
bool StepLookup(sqlite3* db, sqlite3_stmt* statement, std::string_view key) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    Log::Error(fmt::format("Prefs store could not read key \"{}\": {}", key, sqlite3_errmsg(db)));
  }
  return false;
}

}  // namespace

PrefsStore::PrefsStore(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

PrefsStore::~PrefsStore() {
  for (sqlite3_stmt* statement : {selectValue_, selectKey_, upsert_, deleteKey_, deleteAll_}) {
    sqlite3_finalize(statement);
  }
  // Closing the last connection checkpoints the WAL into the main file and removes it.
  sqlite3_close_v2(db_);
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  ResetOnExit reset(selectValue_);
  BindKeyAndKind(selectValue_, key, kKindInt);
  if (!StepLookup(db_, selectValue_, key)) return defaultValue;
  // A hand-edited row may hold anything; only a 32-bit integer is an int of ours.
  if (sqlite3_column_type(selectValue_, 0) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(selectValue_, 0);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return defaultValue;
  }
  return static_cast<std::int32_t>(value);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  ResetOnExit reset(selectValue_);
  BindKeyAndKind(selectValue_, key, kKindFloat);
  if (!StepLookup(db_, selectValue_, key)) return defaultValue;
  switch (sqlite3_column_type(selectValue_, 0)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      return static_cast<float>(sqlite3_column_double(selectValue_, 0));
    case SQLITE_NULL:
      // SQLite has no NaN and stores it as NULL; see SetFloat.
      return std::numeric_limits<float>::quiet_NaN();
    default:
      return defaultValue;
  }
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  ResetOnExit reset(selectValue_);
  BindKeyAndKind(selectValue_, key, kKindString);
  if (!StepLookup(db_, selectValue_, key) || sqlite3_column_type(selectValue_, 0) != SQLITE_TEXT) {
    return std::string(defaultValue);
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectValue_, 0));
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(selectValue_, 0)));
}

bool PrefsStore::SetInt(std::string_view key, std::int32_t value) {
  Change change{Change::Kind::Upsert, std::string(key), kKindInt, Change::Value::Int};
  change.intValue = value;
  return Write(std::move(change), "write");
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  Change change{Change::Kind::Upsert, std::string(key), kKindFloat};
  // A float widens to double exactly, so the stored REAL reads back bit for bit. SQLite has no
  // NaN and stores it as NULL; see GetFloat.
  if (!std::isnan(value)) {
    change.value = Change::Value::Float;
    change.floatValue = static_cast<double>(value);
  }
  return Write(std::move(change), "write");
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  Change change{Change::Kind::Upsert, std::string(key), kKindString, Change::Value::Text};
  change.text = value;
  return Write(std::move(change), "write");
}

bool PrefsStore::HasKey(std::string_view key) const {
  ResetOnExit reset(selectKey_);
  BindText(selectKey_, 1, key);
  return StepLookup(db_, selectKey_, key);
}

bool PrefsStore::DeleteKey(std::string_view key) {
  return Write(Change{Change::Kind::Delete, std::string(key)}, "delete");
}

bool PrefsStore::DeleteAll() { return Write(Change{Change::Kind::DeleteAll, "*"}, "delete"); }

bool PrefsStore::BeginGroup() {
  if (groupDepth_++ > 0 || !onDisk()) return true;
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  Log::Error(fmt::format("Prefs store could not begin a group of changes in {}: {}", path_.string(),
                         message ? message : "?"));
  sqlite3_free(message);
  // The group has nothing in it yet: it starts in memory instead.
  if (GoOnInMemory(rc)) return true;
  groupDepth_ = 0;
  return false;
}

bool PrefsStore::EndGroup() {
  if (groupDepth_ == 0) return false;
  if (--groupDepth_ > 0 || !onDisk()) return true;
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message);
  if (rc == SQLITE_OK) {
    groupChanges_.clear();
    return true;
  }
  Log::Error(fmt::format("Prefs store could not commit a group of changes in {}: {}", path_.string(),
                         message ? message : "?"));
  sqlite3_free(message);
  return GoOnInMemory(rc);
}

int PrefsStore::Run(const Change& change) {
  sqlite3_stmt* statement = change.kind == Change::Kind::Upsert   ? upsert_
                            : change.kind == Change::Kind::Delete ? deleteKey_
                                                                  : deleteAll_;
  ResetOnExit reset(statement);
  if (change.kind != Change::Kind::DeleteAll) BindText(statement, 1, change.key);
  if (change.kind == Change::Kind::Upsert) {
    sqlite3_bind_text(statement, 2, change.valueKind, -1, SQLITE_STATIC);
    switch (change.value) {
      case Change::Value::Null: sqlite3_bind_null(statement, 3); break;
      case Change::Value::Int: sqlite3_bind_int(statement, 3, change.intValue); break;
      case Change::Value::Float: sqlite3_bind_double(statement, 3, change.floatValue); break;
      case Change::Value::Text: BindText(statement, 3, change.text); break;
    }
  }
  return sqlite3_step(statement);
}

bool PrefsStore::Write(Change change, const char* action) {
  // Outside an explicit transaction each statement commits on its own, so when the step is
  // done the change is in the WAL (and, with synchronous FULL, flushed to the device).
  const int rc = Run(change);
  const bool inDiskGroup = groupDepth_ > 0 && onDisk();
  if (rc == SQLITE_DONE) {
    if (inDiskGroup) groupChanges_.push_back(std::move(change));
    return true;
  }
  // Once per key and run: a save that keeps failing would otherwise bury every other line.
  if (failedKeys_.emplace(change.key).second) {
    Log::Error(fmt::format("Prefs store could not {} key \"{}\" in {}: {}", action, change.key,
                           path_.empty() ? std::string(":memory:") : path_.string(), sqlite3_errmsg(db_)));
  }
  if (!onDisk() || SqliteFile::IsRefusedWrite(rc)) return false;
  // Outside a group the failed write is the whole of what is to be made again.
  if (!inDiskGroup) groupChanges_.clear();
  groupChanges_.push_back(std::move(change));
  return GoOnInMemory(rc);
}

bool PrefsStore::GoOnInMemory(int code) {
  const std::string reason = SqliteFile::UnsavedReason(db_, code);
  // A failed statement or commit may leave its transaction open; the file keeps its last saved state.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  std::string error;
  bool unreadable = false;
  std::unique_ptr<PrefsStore> memory = Connect({}, error, unreadable);
  SqliteFile::Failure failure;
  if (memory && !SqliteFile::CopyInto(db_, memory->db_, failure)) error = failure.error;
  if (!memory || !error.empty()) {
    Log::Error(fmt::format("Prefs store could not go on in memory after {} failed: {}", path_.string(), error));
    groupChanges_.clear();
    return false;
  }
  // The file is left as it is: no checkpoint on close, nothing more written to it.
  SqliteFile::KeepAsFound(db_);
  std::swap(db_, memory->db_);
  std::swap(selectValue_, memory->selectValue_);
  std::swap(selectKey_, memory->selectKey_);
  std::swap(upsert_, memory->upsert_);
  std::swap(deleteKey_, memory->deleteKey_);
  std::swap(deleteAll_, memory->deleteAll_);
  memory.reset();
  unsavedReason_ = reason;
  bool kept = true;
  for (const Change& change : groupChanges_) kept = Run(change) == SQLITE_DONE && kept;
  groupChanges_.clear();
  Log::Error(fmt::format("Prefs store goes on in memory: {}; {} keeps its last saved state and nothing more is "
                         "saved in this run",
                         reason, path_.string()));
  return kept;
}

}  // namespace engine
