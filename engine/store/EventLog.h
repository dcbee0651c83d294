// An append-only log of reported events in one SQLite file: one row per event, in arrival order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// What a release would hand to an analytics service, kept where a developer can read it with the
// sqlite3 shell. Each append is its own committed transaction (WAL), so a killed process keeps
// every event it had appended. Rows are never changed or deleted. Main thread only.
class EventLog {
 public:
  // One row. Columns that an event kind does not carry stay empty (NULL).
  struct Event {
    std::string kind;
    std::optional<std::int32_t> status;
    std::optional<std::string> progress;
    std::optional<std::int32_t> score;
    std::optional<std::string> eventName;
    std::optional<double> value;
  };
  // A stored row, with the time stamp the log gave it (UTC, "2024-03-07T13:02:03.123Z").
  struct Row {
    std::int64_t id = 0;
    std::string time;
    Event event;
  };

  // Opens or creates `folder`/`fileName`; an unreadable file is moved aside (the error log names
  // both paths) and a fresh log is started; one that may not be written is copied into memory.
  // Null, with the error logged, when nothing can be opened there. A file that stops taking
  // appends in play (a full disk) keeps what it has, and the log goes on with a copy in memory.
  static std::unique_ptr<EventLog> Open(const std::filesystem::path& folder, std::string_view fileName);
  // A log that lives and dies with the process.
  static std::unique_ptr<EventLog> OpenInMemory();

  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // False, with the error logged, when the row could not be written.
  bool Append(const Event& event);
  // Every row in arrival order (for tools and tests; not meant for per-frame use).
  std::vector<Row> ReadAll() const;

  // The log file; empty for an in-memory log.
  const std::filesystem::path& path() const { return path_; }

 private:
  EventLog(sqlite3* db, std::filesystem::path path);
  static std::unique_ptr<EventLog> Connect(const std::filesystem::path& file, std::string& error, bool& unreadable);
  // The file failed with `code`: goes on with an in-memory copy of what it holds and writes no more
  // to it. False, with nothing changed, when no copy can be made.
  bool GoOnInMemory(int code);
  static std::unique_ptr<EventLog> CopyReadOnly(const std::filesystem::path& file);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  // Set once the file could take no more (or may not be written at all): the rows live in memory.
  bool inMemory_ = false;
};

}  // namespace engine
