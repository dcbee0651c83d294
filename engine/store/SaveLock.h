// One copy of the game per save: a lock on a file in the data folder, held for the life of the process.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The lock is the system's (flock), so it goes with its holder: a copy that is killed or crashes
// never leaves the save locked. It covers every file of the folder (prefs.db, analytics.db).
class SaveLock {
 public:
  static constexpr const char* kFileName = "save.lock";

  enum class Outcome {
    Held,   // this process holds the save
    InUse,  // another running copy of the game holds it
    // No lock could be made (a read-only folder, a file system without locks): nothing stops a
    // second copy, and the store finds out for itself whether it may write.
    Unlocked,
  };
  struct Result {
    Outcome outcome = Outcome::Unlocked;
    // Why, for InUse ("... is in use by another copy of the game (process 1234)") and Unlocked.
    std::string message;
  };

  // Takes the lock on `folder` without waiting.
  explicit SaveLock(const std::filesystem::path& folder);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  const Result& result() const { return result_; }

  // Takes the lock on `folder` and keeps it until the process ends (also in a browser, where the
  // frames run on after main has returned). Taking it again for the same folder keeps the first.
  static Result HoldForProcess(const std::filesystem::path& folder);

 private:
  int fd_ = -1;
  Result result_;
};

}  // namespace engine
