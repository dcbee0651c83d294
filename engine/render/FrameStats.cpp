// The statistics line, and the process figures it reads from the system.
#include "engine/render/FrameStats.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>

#include <fmt/format.h>

namespace engine {

// Turns the sums Add has gathered into one line of per-frame averages, and reads the process's
// memory and the thread's CPU time from the system, where a failed reading gives 0.
std::string FrameStats::Format(double seconds, long residentKib) const {
  const double n = frames_ > 0 ? double(frames_) : 1.0;
  return fmt::format("stats: {:.1f} fps, cpu {:.2f} ms, finish {:.2f} ms a frame, {:.0f} draw calls, {:.0f} triangles, "
                     "{:.1f} MB resident",
                     double(frames_) / seconds, cpuMs_ / n, finishMs_ / n, double(drawCalls_) / n,
                     double(triangles_) / n, double(residentKib) / 1024.0);
}

long FrameStats::ProcessResidentKib() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  // statm counts pages: with 4096-byte pages, 2560 resident pages give 2560 * 4 = 10240 KiB, which
  // Format prints as 10.0 MB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Time the thread spends asleep or blocked does not advance this clock.
double FrameStats::ThreadCpuMs() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1.0e6;
}

}  // namespace engine
