// The touch feed stands in front of the real platform: the frame loop stays the real platform's
// (a browser's returns at once and runs the frames from the page), and touches go out in order.
#include "game/bot/TouchFeed.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A platform that, like a browser's, keeps the frame callback for later and returns at once.
class DeferredLoopPlatform : public engine::Platform {
 public:
  void PollEvents(engine::PlatformEvents& out) override { out.pointers = waiting; waiting.clear(); }
  float FrameDelta() override { return 1.0f / 60.0f; }
  glm::ivec2 ScreenSize() const override { return {1080, 1920}; }
  bool RunLoop(const std::function<bool()>& frame) override {
    kept = frame;
    return false;
  }
  std::function<bool()> kept;
  std::vector<engine::PointerInput> waiting;
};

TEST(TouchFeedTest, TheRealPlatformRunsTheFrameLoop) {
  DeferredLoopPlatform inner;
  TouchFeed feed(inner);
  int frames = 0;
  const bool finished = feed.RunLoop([&] { return ++frames < 1000; });
  EXPECT_FALSE(finished) << "the loop was handed on, not run to its end";
  EXPECT_EQ(frames, 0) << "no frame runs inside the call";
  ASSERT_TRUE(inner.kept);
  EXPECT_TRUE(inner.kept());
  EXPECT_EQ(frames, 1);
}

TEST(TouchFeedTest, ThePlatformsTouchesComeFirstThenPlayedBackThenPushed) {
  DeferredLoopPlatform inner;
  TouchFeed feed(inner);
  inner.waiting.push_back({engine::PointerPhase::Down, {1.0f, 1.0f}, 0});
  feed.Play({{0, {engine::PointerPhase::Down, {2.0f, 2.0f}, 1}}, {1, {engine::PointerPhase::Up, {2.0f, 2.0f}, 1}}});
  feed.Push(engine::PointerPhase::Down, {3.0f, 3.0f}, 2);
  engine::PlatformEvents out;
  feed.PollEvents(out);
  ASSERT_EQ(out.pointers.size(), 3u);
  EXPECT_EQ(out.pointers[0].position.x, 1.0f);
  EXPECT_EQ(out.pointers[1].position.x, 2.0f);
  EXPECT_EQ(out.pointers[2].position.x, 3.0f);
  feed.PollEvents(out);
  ASSERT_EQ(out.pointers.size(), 1u) << "the played-back touch of the next frame";
  EXPECT_EQ(out.pointers[0].phase, engine::PointerPhase::Up);
  EXPECT_TRUE(feed.playbackDone());
}

// A recording the disk refuses (full) says so when it is closed, instead of leaving a short file behind unnoticed.
TEST(TouchFeedTest, ARecordingTheDiskRefusesIsReportedWhenItCloses) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  DeferredLoopPlatform inner;
  TouchFeed feed(inner);
  ASSERT_TRUE(feed.Record("/dev/full"));
  feed.Push(engine::PointerPhase::Down, {3.0f, 3.0f});
  engine::PlatformEvents out;
  feed.PollEvents(out);
  feed.PollEvents(out);
  std::string error;
  EXPECT_FALSE(feed.FinishRecording(error));
  EXPECT_NE(error.find("/dev/full could not be written"), std::string::npos) << error;
}

}  // namespace
