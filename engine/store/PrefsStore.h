// The key-value preferences store: typed values by key in one SQLite file, durable per set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Every progress value of the game lives here. Each setter is its own committed transaction,
// so whatever a setter reported as written survives the process being killed right after.
// A key holds one value of one kind; reading it as another kind gives the caller's default.
// Main thread only.
class PrefsStore {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens or creates `folder`/prefs.db, creating the folder if needed. A file whose content is
  // damaged is moved aside (the error log names both paths) and a fresh store is started. A file
  // that may not be opened (permission, a lock, the disk) is left as it is: null, with the error
  // and its reason logged, as when no store can be opened there at all. A file that opens but may
  // not be written (a read-only disk, a file or folder the player may not write) is copied into
  // memory: play goes on from the progress it holds, and unsavedReason() says "the save is read-only".
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder);
  // A store that lives and dies with the process, for tests and as the last fallback. With a
  // reason, it stands in for a save that could not be opened and says why nothing is saved.
  static std::unique_ptr<PrefsStore> OpenInMemory(std::string_view unsavedReason = {});
  // An in-memory store holding what `folder`/prefs.db holds now (its WAL included), for a run that
  // shows the player's progress without changing it. The file is only read: nothing in the folder
  // is written, created or locked for writing, and a copy of the game playing on it is not disturbed.
  // No file there gives an empty store; so does a file that cannot be read, with the reason logged.
  static std::unique_ptr<PrefsStore> OpenCopyInMemory(const std::filesystem::path& folder);

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // Setters replace any value under the key, whatever its kind. When the file cannot take a write
  // (a full disk, an I/O error, a read-only save), the store undoes the unfinished group on disk,
  // so the file keeps its last saved state, and goes on in memory from that state with the
  // group's changes and every later one: each read returns what was written, and the file is not
  // written again in this run. False only when the value is not kept at all (the file's own rules
  // refused it); the error is logged the first time a key fails.
  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  // Deleting an absent key succeeds.
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Changes between BeginGroup and EndGroup reach the file together or not at all (a crash or a kill
  // in between leaves none of them). Groups nest; the outermost end commits.
  bool BeginGroup();
  bool EndGroup();

  // The store file; empty for an in-memory store. A store that went on in memory keeps the path
  // of the file that holds its last saved state.
  const std::filesystem::path& path() const { return path_; }
  // Why what is written is not saved ("the disk is full", "the save is read-only"); empty while it
  // is, and for a store that lives in memory by design.
  const std::string& unsavedReason() const { return unsavedReason_; }

 private:
  // One write, kept while a group is open on disk so it can be made again in memory.
  struct Change {
    enum class Kind { Upsert, Delete, DeleteAll } kind = Kind::Upsert;
    std::string key;
    const char* valueKind = nullptr;
    enum class Value { Null, Int, Float, Text } value = Value::Null;
    std::int32_t intValue = 0;
    double floatValue = 0.0;
    std::string text;
  };

  PrefsStore(sqlite3* db, std::filesystem::path path);
  // Opens a connection to `file` (in memory when empty) and checks it; on failure `error` says
  // why and `unreadable` whether the file's content is to blame rather than a lock or the disk.
  static std::unique_ptr<PrefsStore> Connect(const std::filesystem::path& file, std::string& error,
                                             bool& unreadable);
  // Makes `change` on the connection in use; SQLite's result code.
  int Run(const Change& change);
  bool Write(Change change, const char* action);
  bool onDisk() const { return !path_.empty() && unsavedReason_.empty(); }
  // The file failed with `code`: undoes the open group on disk, copies what the file holds into
  // memory, makes the group's changes again there and goes on with that copy. False, with nothing
  // changed, when no copy can be made.
  bool GoOnInMemory(int code);
  // An in-memory copy of what the save `file` holds, read without changing anything beside it; null,
  // with `error` set, when it cannot be read.
  static std::unique_ptr<PrefsStore> CopyOf(const std::filesystem::path& file, std::string& error);
  // The copy for a save that opens but may not be written: it says so through unsavedReason().
  static std::unique_ptr<PrefsStore> CopyReadOnly(const std::filesystem::path& file);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  // Keys whose write has failed and been logged.
  std::set<std::string, std::less<>> failedKeys_;
  int groupDepth_ = 0;
  // The open group's changes, while it is open on disk.
  std::vector<Change> groupChanges_;
  std::string unsavedReason_;
  // Prepared once: a set then costs one bind and one step, with no SQL parsing.
  sqlite3_stmt* selectValue_ = nullptr;
  sqlite3_stmt* selectKey_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
