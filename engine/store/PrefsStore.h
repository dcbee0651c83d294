// The key-value preferences store: typed values by key in one SQLite file, durable per set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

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
  // and its reason logged, as when no store can be opened there at all.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& folder);
  // A store that lives and dies with the process, for tests and as the last fallback.
  static std::unique_ptr<PrefsStore> OpenInMemory();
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

  // Setters replace any value under the key, whatever its kind. False when the value could not
  // be written; the error is logged the first time a key fails.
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

  // The store file; empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }

 private:
  PrefsStore(sqlite3* db, std::filesystem::path path);
  // Opens a connection to `file` (in memory when empty) and checks it; on failure `error` says
  // why and `unreadable` whether the file's content is to blame rather than a lock or the disk.
  static std::unique_ptr<PrefsStore> Connect(const std::filesystem::path& file, std::string& error,
                                             bool& unreadable);
  bool Write(sqlite3_stmt* statement, std::string_view key, const char* action);

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  // Keys whose write has failed and been logged.
  std::set<std::string, std::less<>> failedKeys_;
  int groupDepth_ = 0;
  // Prepared once: a set then costs one bind and one step, with no SQL parsing.
  sqlite3_stmt* selectValue_ = nullptr;
  sqlite3_stmt* selectKey_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteKey_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
