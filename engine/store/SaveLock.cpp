// The save's lock: flock on a small file in the data folder, which names the process that holds it.
#include "engine/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::generic_category().message(error); }

// The holder's process id, as it wrote it; empty when the file holds none (a holder still starting).
std::string HolderOf(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string_view id(text, static_cast<size_t>(n));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
  for (char c : id) {
    if (c < '0' || c > '9') return {};
  }
  return std::string(id);
}

}  // namespace

SaveLock::SaveLock(const fs::path& folder) {
  const fs::path file = folder / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const bool writable = fd_ >= 0;
  const int openError = errno;
  // A folder or a lock file that may not be written still takes a lock: a read-only handle can hold one.
  if (!writable && (openError == EACCES || openError == EROFS || openError == EPERM)) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd_ < 0) {
    result_ = {Outcome::Unlocked, "the save in " + folder.string() + " has no lock (" + file.string() +
                                      " cannot be made: " + Reason(openError) + ")"};
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      const std::string holder = HolderOf(fd_);
      result_ = {Outcome::InUse, "the save in " + folder.string() + " is in use by another copy of the game" +
                                     (holder.empty() ? std::string() : " (process " + holder + ")")};
    } else {
      result_ = {Outcome::Unlocked,
                 "the save in " + folder.string() + " has no lock (" + file.string() + ": " + Reason(error) + ")"};
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // Only for the message of a second copy: the lock itself is what counts.
  if (writable && ::ftruncate(fd_, 0) == 0) {
    const std::string id = std::to_string(::getpid()) + "\n";
    const ssize_t written = ::pwrite(fd_, id.data(), id.size(), 0);
    (void)written;  // a full disk leaves the file empty; the lock holds all the same
  }
  result_ = {Outcome::Held, {}};
}

SaveLock::~SaveLock() {
  // Closing the last handle releases the lock; the file stays for the next copy.
  if (fd_ >= 0) ::close(fd_);
}

SaveLock::Result SaveLock::HoldForProcess(const fs::path& folder) {
  static std::unique_ptr<SaveLock> held;
  static fs::path heldFolder;
  if (held && held->result().outcome == Outcome::Held && heldFolder == folder) return held->result();
  held = std::make_unique<SaveLock>(folder);
  heldFolder = folder;
  return held->result();
}

}  // namespace engine
