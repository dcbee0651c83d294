// The SDL platform in its offscreen mode: a real GL context at the asked size, with fixed frames.
#include "engine/platform/SdlPlatform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "helpers/GlDriverLeaks.h"

namespace engine {
namespace {

TEST(SdlPlatformTest, OffscreenHasGraphicsAtTheAskedSizeAndFixedFrames) {
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  auto platform = SdlPlatform::CreateOffscreen({72, 128});
  if (!platform) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  EXPECT_TRUE(platform->HasGraphics());
  EXPECT_TRUE(platform->offscreen());
  EXPECT_EQ(platform->ScreenSize(), glm::ivec2(72, 128));
  // Game time per frame does not depend on how fast frames are drawn.
  platform->Present();
  EXPECT_FLOAT_EQ(platform->FrameDelta(), 1.0f / 60.0f);
  PlatformEvents events;
  events.pointers.push_back({});
  events.quit = true;
  platform->PollEvents(events);
  EXPECT_TRUE(events.pointers.empty());
  EXPECT_FALSE(events.quit);
  EXPECT_FALSE(events.focused.has_value());
}

// A page that is hidden (another tab, a locked phone) or a minimised window pauses like a window
// that lost focus, and coming back resumes; the show that opens a window is no return.
TEST(SdlPlatformTest, HidingAndShowingTheWindowReportFocus) {
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  auto platform = SdlPlatform::CreateOffscreen({32, 32});
  if (!platform) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  auto send = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = platform->windowId();
    e.window.event = what;
    SDL_PushEvent(&e);
    PlatformEvents events;
    platform->PollEvents(events);
    return events.focused;
  };
  EXPECT_EQ(send(SDL_WINDOWEVENT_SHOWN), std::nullopt);
  EXPECT_EQ(send(SDL_WINDOWEVENT_HIDDEN), std::optional<bool>(false));
  EXPECT_EQ(send(SDL_WINDOWEVENT_SHOWN), std::optional<bool>(true));
  EXPECT_EQ(send(SDL_WINDOWEVENT_MINIMIZED), std::optional<bool>(false));
  EXPECT_EQ(send(SDL_WINDOWEVENT_RESTORED), std::optional<bool>(true));
  EXPECT_EQ(send(SDL_WINDOWEVENT_RESTORED), std::nullopt) << "restored twice is one return";
}

TEST(SdlPlatformTest, ASecondPlatformCanFollowTheFirst) {
  // Screenshots and tests open and close contexts in one process; the video system must survive it.
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  for (int i = 0; i < 2; ++i) {
    auto platform = SdlPlatform::CreateOffscreen({32, 32});
    if (!platform) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
    EXPECT_EQ(platform->ScreenSize(), glm::ivec2(32, 32));
  }
}

}  // namespace
}  // namespace engine
