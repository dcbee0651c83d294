// Long offscreen runs hold no more memory than short ones: every presented frame is finished or
// fenced and its buffers reused, so nothing piles up frame after frame, whether the run writes a
// screenshot or is a window that SDL's offscreen driver stands in for (no display).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "helpers/GlDriverLeaks.h"
#include "helpers/TempFolder.h"

namespace {

// Starts the game with `args` (the data folder added) in a process of its own; -1 when it could not.
pid_t StartGame(const testing_support::TempFolder& folder, std::vector<std::string> args, bool windowWithoutDisplay) {
  args.insert(args.begin(), BRIGADE_BINARY);
  args.push_back("--data-dir");
  args.push_back((folder.path() / "data").string());
  const pid_t child = fork();
  if (child == 0) {
    // Under AddressSanitizer the GL driver's own leftovers at exit would fail the run (they are the
    // driver's, see GlDriverLeaks.h), and the freed-memory quarantine would grow with the driver's
    // per-frame buffers: neither is what this test measures.
    setenv("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=4", 1);
    // A window on a machine with no display: SDL's offscreen driver, as on a server or in CI.
    if (windowWithoutDisplay) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The run's closing line is not the test's to print.
    if (FILE* quiet = std::freopen("/dev/null", "w", stdout); !quiet) _exit(126);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

// Peak resident memory in KiB of a started game once it has exited; -1 when it could not run, with
// the exit status in `status`.
long PeakKibAtExit(pid_t child, int& status) {
  if (child < 0) return -1;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return -1;
  return usage.ru_maxrss;
}

// The game drawing `frames` frames of the showcase into a screenshot.
long PeakKibOfScreenshotRun(const testing_support::TempFolder& folder, long frames, int& status) {
  const std::string shot = (folder.path() / ("shot" + std::to_string(frames) + ".png")).string();
  return PeakKibAtExit(StartGame(folder,
                                 {"--scene", "Scenes/Showcase", "--screenshot", shot, "--frames",
                                  std::to_string(frames), "--size", "1080x1920", "--seed", "7"},
                                 false),
                       status);
}

bool CanDrawOffscreen() {
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  return engine::SdlPlatform::CreateOffscreen({16, 16}) != nullptr;
}

TEST(ScreenshotMemoryTest, TenTimesTheFramesPeaksWithinAFifthMoreMemory) {
  if (!CanDrawOffscreen()) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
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

// The play screen of the busiest layout in a window with no display behind it: a run of 3,000
// frames against one of 30 with the frame statistics on, which finish every frame and so measure
// what the window holds with nothing piled up. Undrawn frames that pile up grow by hundreds of
// megabytes, more on a loaded machine. The window is capped at 60 frames a second, so the long run
// takes its frames' time on any machine; the short one runs beside it.
TEST(WindowMemoryTest, ThreeThousandFramesOfTheBusiestLayoutPeakWithinAFifthOfThirtyFinishedOnes) {
  if (!CanDrawOffscreen()) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  testing_support::TempFolder shortFolder, longFolder;
  auto start = [](const testing_support::TempFolder& folder, long frames, bool stats) {
    std::vector<std::string> args = {"--level", "3", "--frames", std::to_string(frames), "--size", "720x1280"};
    if (stats) args.push_back("--stats");
    return StartGame(folder, args, true);
  };
  const pid_t longRun = start(longFolder, 3000, false);
  const pid_t shortRun = start(shortFolder, 30, true);
  int shortStatus = 0, longStatus = 0;
  const long short30 = PeakKibAtExit(shortRun, shortStatus);
  const long long3000 = PeakKibAtExit(longRun, longStatus);
  ASSERT_GT(short30, 0);
  ASSERT_TRUE(WIFEXITED(shortStatus) && WEXITSTATUS(shortStatus) == 0) << "30-frame run, status " << shortStatus;
  ASSERT_TRUE(WIFEXITED(longStatus) && WEXITSTATUS(longStatus) == 0) << "3000-frame run, status " << longStatus;
  RecordProperty("peak_kib_30_frames", std::to_string(short30));
  RecordProperty("peak_kib_3000_frames", std::to_string(long3000));
  EXPECT_LE(double(long3000), double(short30) * 1.2) << "30 frames: " << short30 << " KiB, 3000 frames: " << long3000
                                                     << " KiB";
}

}  // namespace
