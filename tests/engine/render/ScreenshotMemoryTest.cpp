// A long offscreen screenshot run holds no more memory than a short one: every frame is finished
// and its buffers reused, so nothing piles up frame after frame.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "helpers/GlDriverLeaks.h"
#include "helpers/TempFolder.h"

namespace {

// Peak resident memory in KiB of the game drawing `frames` frames of the showcase into a screenshot;
// -1 when it could not run, with the exit status in `status`.
long PeakKibOfScreenshotRun(const testing_support::TempFolder& folder, long frames, int& status) {
  const std::string shot = (folder.path() / ("shot" + std::to_string(frames) + ".png")).string();
  const std::string data = (folder.path() / "data").string();
  const std::string count = std::to_string(frames);
  std::vector<std::string> args = {BRIGADE_BINARY, "--scene",  "Scenes/Showcase", "--screenshot", shot, "--frames",
                                   count,          "--size",   "1080x1920",         "--data-dir",   data, "--seed", "7"};
  const pid_t child = fork();
  if (child == 0) {
    // Under AddressSanitizer the GL driver's own leftovers at exit would fail the run (they are the
    // driver's, see GlDriverLeaks.h), and the freed-memory quarantine would grow with the driver's
    // per-frame buffers: neither is what this test measures.
    setenv("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=4", 1);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (child < 0) return -1;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return -1;
  return usage.ru_maxrss;
}

TEST(ScreenshotMemoryTest, TenTimesTheFramesPeaksWithinAFifthMoreMemory) {
  {
    testing_support::IgnoreGlDriverLeaks driverLeaks;
    if (!engine::SdlPlatform::CreateOffscreen({16, 16})) {
      GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
    }
  }
  testing_support::TempFolder folder;
  int status = 0;
  const long short30 = PeakKibOfScreenshotRun(folder, 30, status);
  ASSERT_GT(short30, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "30-frame run, status " << status;
  const long long300 = PeakKibOfScreenshotRun(folder, 300, status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "300-frame run, status " << status;
  RecordProperty("peak_kib_30_frames", std::to_string(short30));
  RecordProperty("peak_kib_300_frames", std::to_string(long300));
  EXPECT_LE(double(long300), double(short30) * 1.2) << "30 frames: " << short30 << " KiB, 300 frames: " << long300
                                                     << " KiB";
}

}  // namespace
