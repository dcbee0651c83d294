// SDL window, GL context, event translation and frame pacing.
#include "engine/platform/SdlPlatform.h"

#include <chrono>
#include <thread>
#include <utility>

#include <SDL2/SDL.h>
#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

constexpr float kOffscreenFrame = 1.0f / 60.0f;

#ifdef __EMSCRIPTEN__
SdlPlatform* g_browserPlatform = nullptr;  // the one whose frames the page runs

// The browser takes the canvas's WebGL context away (a phone short of memory, a GPU reset) and may
// give it back empty; the next frame hears of each. Handled, so the browser may give it back.
EM_BOOL OnContextLost(int, const void*, void* platform) {
  static_cast<SdlPlatform*>(platform)->NoteGraphicsLost();
  return EM_TRUE;
}
EM_BOOL OnContextRestored(int, const void*, void* platform) {
  static_cast<SdlPlatform*>(platform)->NoteGraphicsRestored();
  return EM_TRUE;
}
#endif

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options) {
  // The driver is chosen when the video subsystem starts, so the hint must come first.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (options.offscreen) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(fmt::format("SDL video could not start: {}", SDL_GetError()));
    return nullptr;
  }
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->offscreen_ = options.offscreen;
  const char* driver = SDL_GetCurrentVideoDriver();
  p->fellBack_ = !options.offscreen && driver &&
                 (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);

#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  glm::ivec2 size = glm::max(options.size, glm::ivec2(1));
#ifdef __EMSCRIPTEN__
  // The page lays the canvas out (the whole screen, in portrait); the window takes the canvas's
  // size in CSS pixels and draws at the device's pixel ratio. SDL follows the page's resizes.
  flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  double cssWidth = 0.0, cssHeight = 0.0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS &&
      cssWidth >= 1.0 && cssHeight >= 1.0) {
    size = {int(cssWidth), int(cssHeight)};
  }
#endif
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                flags);
  if (!p->window_) {
    Log::Error(fmt::format("The window could not be opened: {}", SDL_GetError()));
    return nullptr;
  }
  p->windowId_ = SDL_GetWindowID(p->window_);
  p->context_ = SDL_GL_CreateContext(p->window_);
  if (!p->context_) {
    Log::Error(fmt::format("No OpenGL 3.3 core context: {}", SDL_GetError()));
    return nullptr;
  }
  SDL_GL_MakeCurrent(p->window_, p->context_);
  FrameFences& f = p->fences_;
  f.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  f.flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
  f.fence = reinterpret_cast<void* (*)(unsigned, unsigned)>(SDL_GL_GetProcAddress("glFenceSync"));
  f.wait = reinterpret_cast<unsigned (*)(void*, unsigned, uint64_t)>(SDL_GL_GetProcAddress("glClientWaitSync"));
  f.remove = reinterpret_cast<void (*)(void*)>(SDL_GL_GetProcAddress("glDeleteSync"));
  if (!f.flush || !f.fence || !f.wait || !f.remove) f.flush = nullptr;
  // Offscreen frames are read back, never shown: waiting for a display refresh is pointless there.
  SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at its display's refresh; sleeping would only stall the page.
  p->pacer_.SetRate(0);
#else
  p->pacer_.SetRate(options.offscreen ? 0 : 60);
#endif
  p->RefreshSize();
  p->lastCounter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  emscripten_set_webglcontextlost_callback("#canvas", p.get(), EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback("#canvas", p.get(), EM_FALSE, OnContextRestored);
#endif
  return p;
}

std::unique_ptr<SdlPlatform> SdlPlatform::CreateOffscreen(glm::ivec2 size) {
  SdlPlatformOptions options;
  options.size = size;
  options.offscreen = true;
  return Create(options);
}

SdlPlatform::~SdlPlatform() {
#ifdef __EMSCRIPTEN__
  if (g_browserPlatform == this) g_browserPlatform = nullptr;
  emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, nullptr);
#endif
  if (context_ && fences_.previous) fences_.remove(fences_.previous);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // What the window left queued (its focus, its close) is not the next window's to hear.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::FinishPreviousFrame() {
  constexpr unsigned kGpuCommandsComplete = 0x9117;  // GL_SYNC_GPU_COMMANDS_COMPLETE
  constexpr unsigned kFlushCommands = 0x1;           // GL_SYNC_FLUSH_COMMANDS_BIT
  FrameFences& f = fences_;
  if (!f.flush) {
    if (f.finish) f.finish();
    return;
  }
  f.flush();
  if (f.previous) {
    f.wait(f.previous, kFlushCommands, ~uint64_t(0));
    f.remove(f.previous);
  }
  f.previous = f.fence(kGpuCommandsComplete, 0);
}

void SdlPlatform::RefreshSize() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  size_ = {dw, dh};
  pointers_.SetScreen(size_, {ww > 0 ? float(dw) / float(ww) : 1.0f, wh > 0 ? float(dh) / float(wh) : 1.0f});
}

void SdlPlatform::PollEvents(PlatformEvents& out) {
  out.pointers.clear();
  out.quit = false;
  out.focused.reset();
  out.graphicsLost = std::exchange(graphicsLost_, false);
  out.graphicsRestored = std::exchange(graphicsRestored_, false);
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e, out);
}

void SdlPlatform::Translate(const SDL_Event& e, PlatformEvents& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId_) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quit = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          RefreshSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointers_.ReleaseAll(out.pointers);
          out.focused = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.focused = true;
          break;
        // A page that is hidden (another tab, the phone locked) or a minimised window is away
        // from the player just as an unfocused one is.
        // (A new window is shown once too: that is no return.)
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          pointers_.ReleaseAll(out.pointers);
          hidden_ = true;
          out.focused = false;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          if (hidden_) out.focused = true;
          hidden_ = false;
          break;
        default:
          break;
      }
      break;
    // A phone sends the application to the background without a window focus event.
    case SDL_APP_WILLENTERBACKGROUND:
      pointers_.ReleaseAll(out.pointers);
      out.focused = false;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.focused = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive on their own below; SDL's mouse copies of them would double every tap.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointers_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, {float(e.button.x), float(e.button.y)}, out.pointers);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointers_.MouseMove({float(e.motion.x), float(e.motion.y)}, out.pointers);
      break;
    case SDL_FINGERDOWN:
      pointers_.FingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out.pointers);
      break;
    case SDL_FINGERMOTION:
      pointers_.FingerMove(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out.pointers);
      break;
    case SDL_FINGERUP:
      pointers_.FingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, out.pointers);
      break;
    default:
      break;
  }
}

float SdlPlatform::FrameDelta() {
  uint64_t now = SDL_GetPerformanceCounter();
  float real = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
  lastCounter_ = now;
  return offscreen_ ? kOffscreenFrame : real;
}

void SdlPlatform::Present() {
  SDL_GL_SwapWindow(window_);
  // A swap alone need not make the driver start on a frame: SDL's offscreen driver (a window asked
  // for with no display, as much as a screenshot run) shows nothing, so left alone the frames of a
  // run queue up and hold their memory (a software driver keeps each with its own copy of the
  // binned scene). Each frame is started now and the one before it waited for, so the driver draws
  // it while the game works out the next one, never more than two are in flight, and a run's
  // memory stays flat. A displayed window loses nothing by it: its swap already waits for the
  // display. A browser shows each frame when the page's animation frame returns, and WebGL may not
  // wait on a fence.
#ifndef __EMSCRIPTEN__
  FinishPreviousFrame();
#endif
  double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
  double sleep = pacer_.Wait(now);
  if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

#ifdef __EMSCRIPTEN__
namespace {
void RunBrowserFrame(void* platform) {
  auto* self = static_cast<SdlPlatform*>(platform);
  if (!self->CallFrame()) emscripten_cancel_main_loop();
}
}  // namespace

// A hidden page gets no more animation frames, so the pause it means would only be seen when the
// page shows again, after the player may have closed it. The page's script calls this right
// after the page was hidden: one frame sees the hiding and pauses the game (and whatever saves on
// pausing writes its save) while the page can still write to storage.
extern "C" EMSCRIPTEN_KEEPALIVE void brigade_hidden_frame() {
  if (g_browserPlatform) g_browserPlatform->CallFrame();
}

// The page reads the notch and the rounded corners from the browser (CSS env(safe-area-inset-*)),
// in the canvas's pixels, and tells the game at start and whenever they change.
extern "C" EMSCRIPTEN_KEEPALIVE void brigade_safe_insets(int left, int bottom, int right, int top) {
  engine::Screen::SetSafeInsets({left, bottom, right, top});
}
#endif

bool SdlPlatform::RunLoop(const std::function<bool()>& frame) {
#ifdef __EMSCRIPTEN__
  // The page's animation frames drive the game. The call returns instead of unwinding the stack
  // with an exception: with WebAssembly exceptions that unwinding would run the callers'
  // destructors, and the frames would go on with what they had freed.
  frame_ = frame;
  g_browserPlatform = this;
  // Registered after SDL's own listener, so SDL has queued the hidden event when this runs.
  EM_ASM({
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) Module['_brigade_hidden_frame']();
    });
  });
  emscripten_set_main_loop_arg(RunBrowserFrame, this, 0, 0);
  return false;
#else
  return Platform::RunLoop(frame);
#endif
}

bool SdlPlatform::CallFrame() { return frame_ && frame_(); }

void SdlPlatform::SetScreenNeverSleeps(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void SdlPlatform::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

}  // namespace engine
