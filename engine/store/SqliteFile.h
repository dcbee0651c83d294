// What every SQLite file of the store layer shares: WAL set-up, checks, and moving an unreadable file aside.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Internal to engine/store: the preferences store and the event log open their files the same way,
// so a damaged save and a damaged event log are handled alike.
class SqliteFile {
 public:
  // What went wrong: the content of the file is bad (move it aside and start again), or something
  // else did (a lock, a full disk) and the file itself may well be fine.
  struct Failure {
    std::string error;
    bool unreadable = false;
  };

  static Failure FromSqlite(sqlite3* db, int code);
  // Opens `file` (in memory when empty) with extended result codes and a short busy timeout. SQLite
  // hands out a handle even when opening fails, so `db` is always set and the caller always closes it.
  static bool Connect(const std::filesystem::path& file, sqlite3** db, Failure& failure);
  // Runs one statement to the end; when `firstText` is given it receives the first column of the
  // first row (PRAGMAs report that way).
  static bool Exec(sqlite3* db, const char* sql, Failure& failure, std::string* firstText = nullptr);
  // A statement kept for the life of the connection.
  static bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, Failure& failure);
  // WAL with full sync on a file; nothing for an in-memory database.
  static bool Configure(sqlite3* db, bool inMemory, Failure& failure);
  // Reads only: a quick integrity check, then `table` must have exactly `columns`, in order, with
  // only the column at `primaryKey` (or none, for -1) as primary key. No such table yet is fine.
  static bool Validate(sqlite3* db, std::string_view table, const std::vector<std::string_view>& columns,
                       int primaryKey, Failure& failure);
  // Renames the file to <name>.corrupt-<UTC time>, with its WAL and shared-memory files.
  static bool MoveAside(const std::filesystem::path& file, std::filesystem::path& moved, std::string& error);
  // Keeps a file that failed its checks as it was found when the handle is closed.
  static void KeepAsFound(sqlite3* db);

  // A write the file's own rules turned away (a constraint, a value too big): it would fail in any
  // copy of the file too, so there is nothing to go on with in memory.
  static bool IsRefusedWrite(int code);
  // Why a file cannot take writes, in a player's words: "the disk is full", "the save is
  // read-only", or SQLite's own text.
  static std::string UnsavedReason(sqlite3* db, int code);
  static constexpr const char* kReadOnlyReason = "the save is read-only";
  // Copies everything `from` has committed into `to` (an in-memory database), replacing its content.
  static bool CopyInto(sqlite3* from, sqlite3* to, Failure& failure);
  // Opens `file` for reading only (a save that may not be written: a read-only disk, a file or a
  // folder the player may not write) and checks it reads; `db` is always set, as with Connect.
  static bool ConnectReadOnly(const std::filesystem::path& file, sqlite3** db, Failure& failure);

  // Opens `folder`/`fileName` through `connect`; a file it reports unreadable is moved aside and a
  // fresh one is started. Null, with the error logged under `label` ("Prefs store"), when nothing
  // can be opened there.
  // A file that opens for reading but not for writing (`connect` fails on it, not for its content)
  // is handed to `copyReadOnly`, which makes an in-memory store of what it holds.
  template <class Store>
  using Connector = std::function<std::unique_ptr<Store>(const std::filesystem::path&, std::string&, bool&)>;
  template <class Store>
  using Copier = std::function<std::unique_ptr<Store>(const std::filesystem::path&)>;
  template <class Store>
  static std::unique_ptr<Store> OpenInFolder(const std::filesystem::path& folder, std::string_view fileName,
                                             std::string_view label, const Connector<Store>& connect,
                                             const Copier<Store>& copyReadOnly = nullptr);

 private:
  // Which of the file's WAL and shared-memory files exist.
  struct SideFiles {
    bool wal = false;
    bool shm = false;
  };
  static SideFiles FindSideFiles(const std::filesystem::path& file);
  // Reading a file in WAL mode creates an empty WAL and a shared-memory file beside it. When the
  // check then fails, those are ours, not the player's: remove the ones that were not `found`.
  static void RemoveOwnSideFiles(const std::filesystem::path& file, SideFiles found);
  static bool PrepareFolder(const std::filesystem::path& folder, std::string_view label);
  static void LogOpenFailure(std::string_view label, const std::filesystem::path& file, const std::string& error);
  // Moves the file aside; false, with the error logged, when that fails.
  static bool Recover(std::string_view label, const std::filesystem::path& file, const std::string& error);
  static void LogCreateFailure(std::string_view label, const std::filesystem::path& file, const std::string& error);
};

template <class Store>
std::unique_ptr<Store> SqliteFile::OpenInFolder(const std::filesystem::path& folder, std::string_view fileName,
                                                std::string_view label, const Connector<Store>& connect,
                                                const Copier<Store>& copyReadOnly) {
  if (!PrepareFolder(folder, label)) return nullptr;
  const std::filesystem::path file = folder / fileName;
  std::string error;
  bool unreadable = false;
  const SideFiles found = FindSideFiles(file);
  if (auto store = connect(file, error, unreadable)) return store;
  if (!unreadable) {
    if (auto copy = copyReadOnly ? copyReadOnly(file) : nullptr) {
      RemoveOwnSideFiles(file, found);
      return copy;
    }
    LogOpenFailure(label, file, error);
    return nullptr;
  }
  RemoveOwnSideFiles(file, found);
  if (!Recover(label, file, error)) return nullptr;
  auto store = connect(file, error, unreadable);
  if (!store) LogCreateFailure(label, file, error);
  return store;
}

}  // namespace engine
