// The SDL platform: a window with an OpenGL 3.3 core context on a desktop, the page's canvas with
// WebGL2 (OpenGL ES 3.0) in a browser; mouse and touch become pointers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Platform.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/PointerTracker.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct SdlPlatformOptions {
  glm::ivec2 size{540, 960};
  std::string title = "Brigade";
  // No visible window (SDL's "offscreen" video driver): for screenshots, tests and benchmarks.
  // Frames then take a fixed 1/60 s of game time and are not capped, so N frames always show the
  // same moment however fast the machine draws.
  bool offscreen = false;
};

class SdlPlatform : public Platform {
 public:
  // Null, with the reason logged, when no window or no OpenGL 3.3 core context can be made.
  static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options = {});
  // A GL context with no display at `size`; null (the reason logged) when none can be made.
  static std::unique_ptr<SdlPlatform> CreateOffscreen(glm::ivec2 size);

  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void PollEvents(PlatformEvents& out) override;
  float FrameDelta() override;
  // Drawable pixels (on a high-density display more than the window's logical size).
  glm::ivec2 ScreenSize() const override { return size_; }
  bool HasGraphics() const override { return true; }
  // Swaps the buffers, then sleeps out the rest of the frame under the cap. The frame is started on
  // and the one before it waited for: the driver draws a frame while the game prepares the next, as
  // a phone's GPU does, and never more than two are in flight.
  void Present() override;
  void SetScreenNeverSleeps(bool on) override;
  void SetVSync(bool on) override;
  // In a browser the page's animation frames call `frame` from the next one on, and this returns
  // false at once.
  bool RunLoop(const std::function<bool()>& frame) override;
  // One frame of the loop RunLoop was given; false once it has ended.
  bool CallFrame();
  // Frames per second Present() holds to; 0: uncapped. 60 for a window, 0 offscreen.
  void SetFrameCap(int framesPerSecond) { pacer_.SetRate(framesPerSecond); }
  bool offscreen() const { return offscreen_; }
  // A window was asked for, but with no display SDL started its offscreen driver instead: nothing
  // is shown.
  bool windowFellBackToOffscreen() const { return fellBack_; }
  uint32_t windowId() const { return windowId_; }
  // The GL context was lost, or came back; the next PollEvents reports it.
  void NoteGraphicsLost() { graphicsLost_ = true; }
  void NoteGraphicsRestored() { graphicsRestored_ = true; }

 private:
  SdlPlatform() = default;
  void Translate(const SDL_Event& e, PlatformEvents& out);
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t windowId_ = 0;
  bool offscreen_ = false;
  bool fellBack_ = false;
  bool hidden_ = false;  // hidden or minimised since the last show
  bool graphicsLost_ = false, graphicsRestored_ = false;  // since the last poll
  glm::ivec2 size_{0};
  FramePacer pacer_;
  PointerTracker pointers_;
  uint64_t lastCounter_ = 0;
  // The context's frame fences, looked up through SDL (the platform does not link GL itself).
  struct FrameFences {
    void (*finish)() = nullptr;  // where the context has no fences: each frame is finished instead
    void (*flush)() = nullptr;
    void* (*fence)(unsigned condition, unsigned flags) = nullptr;
    unsigned (*wait)(void* sync, unsigned flags, uint64_t timeout) = nullptr;
    void (*remove)(void* sync) = nullptr;
    void* previous = nullptr;  // the fence of the frame presented last, not yet waited for
  };
  void FinishPreviousFrame();
  FrameFences fences_;
  std::function<bool()> frame_;  // the loop's frame, in a browser
};

}  // namespace engine
