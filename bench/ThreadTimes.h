// How long the program's own thread and the GL driver's rasterising threads ran, from the kernel's
// accounting of each thread (Linux: /proc/self/task/<id>/schedstat). Read beside a frame rate, it tells
// which side bounds the frame: a driver thread that ran all of the time is the one the frame waits for.
// The threads are found once, before measuring; a sample then only reads a number from each open file,
// so it takes no heap block and can sit inside a measured stretch.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

class ThreadTimes {
 public:
  struct Sample {
    double mainMs = 0.0;     // the thread that started the program
    double workersMs = 0.0;  // all the driver's rasterising threads together
  };

  ThreadTimes() {
    const pid_t self = getpid();
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/schedstat", int(self));
    main_ = open(path, O_RDONLY | O_CLOEXEC);
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return;
    while (const dirent* e = readdir(tasks)) {
      if (e->d_name[0] == '.' || workerCount_ == int(workers_.size())) continue;
      // The software driver names its rasterising threads "llvmpipe-0", "llvmpipe-1", ...
      char name[32] = {};
      std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", e->d_name);
      const int comm = open(path, O_RDONLY | O_CLOEXEC);
      if (comm < 0) continue;
      const ssize_t n = read(comm, name, sizeof name - 1);
      close(comm);
      if (n <= 0 || std::strncmp(name, "llvmpipe-", 9) != 0) continue;
      std::snprintf(path, sizeof path, "/proc/self/task/%s/schedstat", e->d_name);
      const int fd = open(path, O_RDONLY | O_CLOEXEC);
      if (fd >= 0) workers_[size_t(workerCount_++)] = fd;
    }
    closedir(tasks);
  }
  ~ThreadTimes() {
    if (main_ >= 0) close(main_);
    for (int i = 0; i < workerCount_; ++i) close(workers_[size_t(i)]);
  }
  ThreadTimes(const ThreadTimes&) = delete;
  ThreadTimes& operator=(const ThreadTimes&) = delete;

  // The driver's rasterising threads found (none on a driver that is not the software one).
  int workers() const { return workerCount_; }

  Sample Now() const {
    Sample s;
    s.mainMs = RunMs(main_);
    for (int i = 0; i < workerCount_; ++i) s.workersMs += RunMs(workers_[size_t(i)]);
    return s;
  }

 private:
  // The first number of a schedstat file: nanoseconds the thread has run on a core.
  static double RunMs(int fd) {
    if (fd < 0) return 0.0;
    char text[96] = {};
    if (pread(fd, text, sizeof text - 1, 0) <= 0) return 0.0;
    return double(std::strtoull(text, nullptr, 10)) * 1e-6;
  }

  int main_ = -1;
  std::array<int, 32> workers_{};
  int workerCount_ = 0;
};

}  // namespace bench
