// Reading and writing typed values of the preferences store.
#include "engine/store/PrefsStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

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
  BindKeyAndKind(upsert_, key, kKindInt);
  sqlite3_bind_int(upsert_, 3, value);
  return Write(upsert_, key, "write");
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
  BindKeyAndKind(upsert_, key, kKindFloat);
  // A float widens to double exactly, so the stored REAL reads back bit for bit.
  if (std::isnan(value)) {
    sqlite3_bind_null(upsert_, 3);
  } else {
    sqlite3_bind_double(upsert_, 3, static_cast<double>(value));
  }
  return Write(upsert_, key, "write");
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
  BindKeyAndKind(upsert_, key, kKindString);
  BindText(upsert_, 3, value);
  return Write(upsert_, key, "write");
}

bool PrefsStore::HasKey(std::string_view key) const {
  ResetOnExit reset(selectKey_);
  BindText(selectKey_, 1, key);
  return StepLookup(db_, selectKey_, key);
}

bool PrefsStore::DeleteKey(std::string_view key) {
  BindText(deleteKey_, 1, key);
  return Write(deleteKey_, key, "delete");
}

bool PrefsStore::DeleteAll() { return Write(deleteAll_, "*", "delete"); }

bool PrefsStore::BeginGroup() {
  if (groupDepth_++ > 0) return true;
  char* message = nullptr;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message) == SQLITE_OK) return true;
  Log::Error(fmt::format("Prefs store could not begin a group of changes in {}: {}",
                         path_.empty() ? std::string(":memory:") : path_.string(), message ? message : "?"));
  sqlite3_free(message);
  groupDepth_ = 0;
  return false;
}

bool PrefsStore::EndGroup() {
  if (groupDepth_ == 0) return false;
  if (--groupDepth_ > 0) return true;
  char* message = nullptr;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message) == SQLITE_OK) return true;
  Log::Error(fmt::format("Prefs store could not commit a group of changes in {}: {}",
                         path_.empty() ? std::string(":memory:") : path_.string(), message ? message : "?"));
  sqlite3_free(message);
  return false;
}

bool PrefsStore::Write(sqlite3_stmt* statement, std::string_view key, const char* action) {
  // Outside an explicit transaction each statement commits on its own, so when the step is
  // done the change is in the WAL (and, with synchronous FULL, flushed to the device).
  ResetOnExit reset(statement);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  // Once per key and run: a save that keeps failing would otherwise bury every other line.
  if (!failedKeys_.emplace(key).second) return false;
  Log::Error(fmt::format("Prefs store could not {} key \"{}\" in {}: {}", action, key,
                         path_.empty() ? std::string(":memory:") : path_.string(), sqlite3_errmsg(db_)));
  return false;
}

}  // namespace engine
