// Resumable routines as C++20 coroutines: co_await WaitFrame{}, WaitSeconds{s}, WaitUntil{f}, a tween,
// or another routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Tween.h"

namespace engine {

struct WaitFrame {};
// Seconds of scaled game time; resumes in a later frame even for 0.
struct WaitSeconds {
  float seconds = 0.0f;
};
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, Frame, Seconds, Child, Until, Tween };

  struct promise_type {
    Wait wait = Wait::None;
    int64_t readyFrame = 0;
    double readyTime = 0.0;
    uint64_t child = 0;
    std::function<bool()> until;
    Tween tween;
    uint64_t id = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    struct TweenAwaiter {
      bool ended;
      bool await_ready() const noexcept { return ended; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    // Waits for the tween's end: goes on inside its completion, in the very place a completion
    // callback would run (the tween's own callback is replaced). A tween killed without completing
    // lets the routine go on at the next frame; one already ended does not wait at all.
    TweenAwaiter await_transform(Tween t);
    struct ChildAwaiter {
      uint64_t child;
      bool await_ready() const noexcept { return child == 0; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept {}
    };
    // Starts the nested routine now and waits until it has finished.
    ChildAwaiter await_transform(Routine&& nested);
    ChildAwaiter await_transform(Routine& nested) { return await_transform(std::move(nested)); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (h_) h_.destroy();
      h_ = std::exchange(other.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  bool valid() const { return static_cast<bool>(h_); }
  // Hands the frame over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct RoutineHandle {
  uint64_t id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// The scheduler: routines run to their first wait when started and resume after Update each frame.
class Routines {
 public:
  // A routine bound to `owner` stops silently once the owner is destroyed.
  static RoutineHandle Start(Routine routine, Object* owner = nullptr, std::string name = {});
  // Stops the routine and the nested routine it is waiting on, if any.
  static void Stop(RoutineHandle handle);
  static void StopNamed(Object* owner, const std::string& name);
  static void StopAll(Object* owner);
  static bool IsRunning(RoutineHandle handle);
  static size_t Count();
  static void Tick();
  static void Clear();
};

}  // namespace engine
