// The once-a-second statistics line: the frames of each second averaged, memory read only when printed.
#include "engine/render/FrameStats.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(FrameStatsTest, OneLineASecondAveragingThatSecondsFrames) {
  FrameStats stats;
  std::string line;
  int memoryReads = 0;
  auto memory = [&] {
    ++memoryReads;
    return 2048L;
  };
  // The first frame only starts the clock; then 60 frames over one second, alternating costs.
  EXPECT_FALSE(stats.Add(10.0, {}, memory, line));
  int lines = 0;
  for (int i = 1; i <= 60; ++i) {
    const bool even = i % 2 == 0;
    FrameStats::Frame f{even ? 3.0 : 5.0, even ? 8.0 : 12.0, even ? 30 : 34, 1000};
    lines += stats.Add(10.0 + i / 60.0, f, memory, line);
  }
  ASSERT_EQ(lines, 1);
  EXPECT_EQ(memoryReads, 1);
  EXPECT_EQ(line,
            "stats: 60.0 fps, cpu 4.00 ms, finish 10.00 ms a frame, 32 draw calls, 1000 triangles, 2.0 MB resident");

  // The next second starts from nothing: half as many frames, only the new costs.
  for (int i = 1; i <= 30; ++i) lines += stats.Add(11.0 + i / 30.0, {1.0, 2.0, 5, 10}, memory, line);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(line, "stats: 30.0 fps, cpu 1.00 ms, finish 2.00 ms a frame, 5 draw calls, 10 triangles, 2.0 MB resident");
}

TEST(FrameStatsTest, ReadsThisProcesssMemoryAndCpuClock) {
  EXPECT_GT(FrameStats::ProcessResidentKib(), 1024);  // a running test binary holds more than a megabyte
  const double before = FrameStats::ThreadCpuMs();
  volatile double sink = 0;
  for (int i = 0; i < 2000000; ++i) sink = sink + i * 0.5;
  EXPECT_GT(FrameStats::ThreadCpuMs(), before);
}

}  // namespace
}  // namespace engine
