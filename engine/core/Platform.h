// What the frame loop needs from a platform backend (a window, or headless for tests).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PointerPhase { Down, Drag, Up };

// A pointer event in screen pixels, origin at the bottom left, y upward.
struct PointerInput {
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.0f};
  int pointerId = 0;
};

struct PlatformEvents {
  std::vector<PointerInput> pointers;
  bool quit = false;
  std::optional<bool> focused;  // set when the window gained or lost focus
  // The GL context was taken away (a phone short of memory, a browser's reset), and it came back:
  // both may be set by one poll, the loss first.
  bool graphicsLost = false;
  bool graphicsRestored = false;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Clears `out` and fills it with what happened since the last call.
  virtual void PollEvents(PlatformEvents& out) = 0;
  // Real seconds since the previous frame.
  virtual float FrameDelta() = 0;
  virtual glm::ivec2 ScreenSize() const = 0;
  virtual bool HasGraphics() const { return false; }
  // Ends the frame: shows what was drawn and waits for the frame cap.
  virtual void Present() {}
  virtual void SetScreenNeverSleeps(bool) {}
  virtual void SetVSync(bool) {}
  // Calls `frame` once a frame until it returns false. A desktop loops right here and returns true;
  // a browser hands `frame` to the page's frame callbacks and returns false at once: the frames go
  // on after the call, so what they use must outlive it.
  virtual bool RunLoop(const std::function<bool()>& frame) {
    while (frame()) {
    }
    return true;
  }
};

// Receives pointer input before the fixed steps (the UI event system).
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  virtual void Route(const PointerInput& input) = 0;
};

// Runs one fixed physics step and delivers its trigger callbacks.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void Step(float fixedDelta) = 0;
  // Around a frame's fixed steps: bodies shown between two steps go back to where the physics has
  // them, and after the steps are shown `alpha` (0..1) of the way from the previous step to the last.
  virtual void BeginFixedSteps() {}
  virtual void EndFixedSteps(float /*alpha*/) {}
};

// Draws the frame.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render() = 0;
  // The GL context is gone with every object made on it; Render is not called until it is back.
  virtual void ContextLost() {}
  // The context is back, empty: every GL object is made again.
  virtual void ContextRestored() {}
};

}  // namespace engine
