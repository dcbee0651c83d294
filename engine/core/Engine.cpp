// The frame loop.
#include "engine/core/Engine.h"

#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace engine {

// Drives the game frame by frame through a platform, renderer, physics stepper and pointer router,
// each of which may be absent. RunFrame takes in events first, then advances the clock, and only
// then runs game code and draws. Run wraps it in a step that checks for quitting and counts
// frames, and gives that step to the platform's loop or repeats it itself.
Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

void Engine::SetPlatform(Platform* platform) {
  platform_ = platform;
  if (platform_) {
    glm::ivec2 size = platform_->ScreenSize();
    Screen::SetSize(size.x, size.y);
  }
  events_.pointers.reserve(16);
}

// Without a platform, each frame counts as 1/60 second.
void Engine::RunFrame() { RunFrame(platform_ ? platform_->FrameDelta() : 1.0f / 60.0f); }

void Engine::RunFrame(float realDelta) {
  World& world = World::Get();
  if (platform_) {
    platform_->PollEvents(events_);
    glm::ivec2 size = platform_->ScreenSize();
    Screen::SetSize(size.x, size.y);
    // The current frame still runs to its end; Run checks the flag before the next one.
    if (events_.quit) quit_ = true;
    // graphicsLost_ lets a loss through once, so the renderer hears of each change a single time
    // even if the event repeats.
    if (events_.graphicsLost && !graphicsLost_) {
      graphicsLost_ = true;
      if (renderer_) renderer_->ContextLost();
    }
    if (events_.graphicsRestored && graphicsLost_) {
      graphicsLost_ = false;
      if (renderer_) renderer_->ContextRestored();
    }
    if (events_.focused) {
      // Losing focus pauses the game clock; regaining it restores the scale the game had.
      // The scale is restored before the components hear of it, so a game that keeps itself paused
      // (a pause screen) sets it again in its handler.
      if (!*events_.focused && !pausedByFocus_) {
        // The flag also protects the saved scale: a second loss in a row would otherwise store the
        // 0 set here.
        pausedByFocus_ = true;
        scaleBeforeFocusLoss_ = Time::timeScale();
        Time::SetTimeScale(0.0f);
        world.SendApplicationPause(true);
      } else if (*events_.focused && pausedByFocus_) {
        pausedByFocus_ = false;
        Time::SetTimeScale(scaleBeforeFocusLoss_);
        world.SendApplicationPause(false);
      }
    }
  }

  // The scale is read after the focus handling, so a pause or resume counts from this very frame.
  FrameTiming timing = timing_.Advance(realDelta, Time::timeScale());
  Time::BeginFrame(timing.unscaledDelta, timing.scaledDelta);
  if (physics_) physics_->BeginFixedSteps();

  if (platform_ && router_) {
    for (const PointerInput& input : events_.pointers) router_->Route(input);
  }

  for (int i = 0; i < timing.fixedSteps; ++i) {
    Time::SetInFixedStep(true);
    world.RunFixedUpdate();
    if (physics_) physics_->Step(timing_.fixedStep());
    Time::SetInFixedStep(false);
  }
  // Passes the leftover time as a fraction of a step, also in frames that ran no fixed step.
  if (physics_) physics_->EndFixedSteps(timing_.accumulator() / timing_.fixedStep());

  world.RunStart();
  world.RunUpdate();
  Routines::Tick();
  Tween::Tick(timing.scaledDelta, timing.unscaledDelta);
  world.RunLateUpdate();
  world.FlushDestroys();

  if (graphicsLost_) return;
  if (renderer_) renderer_->Render();
  if (platform_) platform_->Present();
}

bool Engine::Run(long maxFrames) {
  framesRun_ = 0;
  // Captured by value, since the platform may go on calling the step after Run has returned.
  auto step = [this, maxFrames]() {
    if (quit_ || (maxFrames >= 0 && framesRun_ >= maxFrames)) return false;
    RunFrame();
    ++framesRun_;
    return true;
  };
  if (platform_) return platform_->RunLoop(step);
  while (step()) {
  }
  return true;
}

// Plugged-in backends stay. The saved focus scale can stay too, as it is read only while
// pausedByFocus_ is set.
void Engine::Reset() {
  Routines::Clear();
  Tween::Clear();
  World::Get().Clear();
  Time::Reset();
  timing_ = TimingPolicy();
  quit_ = false;
  pausedByFocus_ = false;
  graphicsLost_ = false;
}

}  // namespace engine
