// The main loop: one frame in the fixed order, on whichever platform backend is plugged in.
#pragma once

#include <functional>

#include "engine/core/Platform.h"
#include "engine/core/TimingPolicy.h"

namespace engine {

class Engine {
 public:
  static Engine& Get();

  void SetPlatform(Platform* platform);
  Platform* platform() const { return platform_; }
  void SetPointerRouter(PointerRouter* router) { router_ = router; }
  PointerRouter* pointerRouter() const { return router_; }
  void SetPhysics(PhysicsStepper* physics) { physics_ = physics; }
  PhysicsStepper* physics() const { return physics_; }
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  FrameRenderer* renderer() const { return renderer_; }

  // Events -> fixed steps (FixedUpdate, physics, triggers) -> Start -> Update -> routines -> tweens
  // -> LateUpdate -> deferred destroys -> render.
  void RunFrame();
  void RunFrame(float realDelta);
  // Runs until the platform quits, RequestQuit, or `maxFrames` frames (negative: no limit), through
  // the platform's frame loop. False when the frames go on after the call returns (in a browser the
  // page runs them): then everything the frames use must stay alive.
  bool Run(long maxFrames = -1);
  // Frames the last Run has run so far.
  long framesRun() const { return framesRun_; }
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Forgets every object, routine and tween, and resets the clock (test fixtures).
  void Reset();

 private:
  Engine() = default;

  Platform* platform_ = nullptr;
  PointerRouter* router_ = nullptr;
  PhysicsStepper* physics_ = nullptr;
  FrameRenderer* renderer_ = nullptr;
  TimingPolicy timing_;
  PlatformEvents events_;
  bool quit_ = false;
  bool graphicsLost_ = false;  // the GL context is gone: frames run on, drawing nothing
  long framesRun_ = 0;
  float scaleBeforeFocusLoss_ = 1.0f;
  bool pausedByFocus_ = false;
};

}  // namespace engine
