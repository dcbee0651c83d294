// Routines: when waits resume, scaled time, tweens, nesting, stopping, and routines whose owner goes away.
#include "engine/core/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "tests/engine/core/CoreFixture.h"

namespace core_test {
namespace {

using engine::Routine;
using engine::Routines;
using engine::SceneObject;
using Lines = std::vector<std::string>;

// Notes when the routine frame holding it is freed.
struct FrameGuard {
  std::string name;
  // Destroying a suspended coroutine also destroys the locals in its frame, so this line appears
  // even for a routine that never reaches its end.
  ~FrameGuard() { Note(name + " freed"); }
};

// The name is taken by value because the coroutine keeps its own copy in its frame. A reference to
// the caller's temporary would dangle once the first wait has suspended the routine.
Routine WaitThen(std::string name, float seconds) {
  Note(name + ".begin");
  co_await engine::WaitSeconds{seconds};
  Note(name + ".end");
}

Routine FrameThen(std::string name) {
  Note(name + ".begin");
  co_await engine::WaitFrame{};
  Note(name + ".end");
}

Routine Child() {
  Note("child.begin");
  co_await engine::WaitFrame{};
  Note("child.mid");
  co_await engine::WaitFrame{};
  Note("child.end");
}

Routine Parent() {
  Note("parent.begin");
  co_await Child();
  Note("parent.end");
}

Routine Grandparent() {
  Note("grandparent.begin");
  co_await Parent();
  Note("grandparent.end");
}

// Has no way out of its loop, so the guard's line can only come from the frame being freed from
// outside.
Routine Forever(std::string name) {
  FrameGuard guard{name};
  for (;;) {
    Note(name + ".tick");
    co_await engine::WaitFrame{};
  }
}

// Two tweens of a value one after the other, the second started where the first ended.
Routine TwoSteps(float& value) {
  co_await engine::Tween::Float(nullptr, 0.0f, 1.0f, 0.1f, [&value](float v) { value = v; });
  Note("first.end " + std::to_string(value));
  co_await engine::Tween::Float(nullptr, 1.0f, 2.0f, 0.1f, [&value](float v) { value = v; });
  Note("second.end " + std::to_string(value));
}

Routine AwaitTween(engine::Tween t) {
  co_await t;
  Note("tween.end");
}

Routine Breaks() {
  // Waits first, so the exception comes up while a frame resumes the routine and not inside the
  // Start call.
  co_await engine::WaitFrame{};
  throw std::runtime_error("hose burst");
}

using RoutineTest = CoreTest;

TEST_F(RoutineTest, AZeroWaitResumesInALaterFrameNeverInsideTheStartCall) {
  Routines::Start(WaitThen("seconds", 0.0f));
  Routines::Start(FrameThen("frame"));
  EXPECT_EQ(Take(), (Lines{"seconds.begin", "frame.begin"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"seconds.end", "frame.end"}));
  EXPECT_EQ(Routines::Count(), 0u);

  // Even with no frame time passing at all.
  Routines::Start(WaitThen("still", 0.0f));
  Take();
  // A delta of zero still counts as a later frame: a wait of zero seconds needs a frame to pass,
  // not time.
  Frame(0.0f);
  EXPECT_EQ(Take(), (Lines{"still.end"}));
}

TEST_F(RoutineTest, WaitSecondsCountsScaledGameTime) {
  Routines::Start(WaitThen("w", 0.5f));
  Take();
  int frames = 0;
  // The cap ends the loop if the wait never does. With steps of 0.125 a wait of 0.5 takes 4
  // frames, and both are exact in binary, so rounding cannot add a fifth.
  while (Journal().empty() && frames < 100) {
    Frame(0.125f);
    ++frames;
  }
  EXPECT_EQ(frames, 4);

  // Paused, the wait never ends; unpaused, it ends after its own time.
  Routines::Start(WaitThen("paused", 0.25f));
  Take();
  engine::Time::SetTimeScale(0.0f);
  Frames(100, 0.125f);
  EXPECT_EQ(Take(), Lines{});
  // At double speed a frame of 0.0625 counts as 0.125, so the first leaves half of the 0.25 and
  // the second ends the wait. The 100 paused frames must have added nothing.
  engine::Time::SetTimeScale(2.0f);
  Frame(0.0625f);
  EXPECT_EQ(Take(), Lines{});
  Frame(0.0625f);
  EXPECT_EQ(Take(), (Lines{"paused.end"}));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeItsCallerGoesOn) {
  Routines::Start(Grandparent());
  // Start runs all three down to the first wait, which is in the innermost one. The callers wait
  // for the nested routine itself, so its two frame waits hold them back as well.
  EXPECT_EQ(Take(), (Lines{"grandparent.begin", "parent.begin", "child.begin"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"child.mid"}));
  Frame();
  // The callers go on in the frame their nested routine ended.
  EXPECT_EQ(Take(), (Lines{"child.end", "parent.end", "grandparent.end"}));
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsDestroyedStopsAndNeverResumes) {
  SceneObject* truck = SceneObject::Create("Truck");
  SceneObject* other = SceneObject::Create("Other");
  Routines::Start(Forever("bound"), truck);
  Routines::Start(Forever("free"), other);
  Frame();
  // The first tick of each comes from Start, the second from the frame.
  EXPECT_EQ(Take(), (Lines{"bound.tick", "free.tick", "bound.tick", "free.tick"}));

  SceneObject::Destroy(truck);
  Frame();  // routines still resume in the frame of the request; the object goes at its end
  Take();
  Frame();
  // The bound routine gets no further tick, and its frame is freed after the remaining routine has
  // resumed.
  EXPECT_EQ(Take(), (Lines{"free.tick", "bound freed"}));
  Frames(3);
  EXPECT_EQ(Take(), (Lines{"free.tick", "free.tick", "free.tick"}));
  EXPECT_EQ(Routines::Count(), 1u);
}

TEST_F(RoutineTest, StoppingByHandleFreesTheRoutine) {
  engine::RoutineHandle h = Routines::Start(Forever("r"));
  EXPECT_TRUE(Routines::IsRunning(h));
  Frame();
  Routines::Stop(h);
  EXPECT_FALSE(Routines::IsRunning(h));
  Frames(2);
  // One tick from Start, one from the single frame before Stop, then the release. The journal is
  // read two frames later, so the test does not settle whether the frame is freed in Stop or
  // shortly after.
  EXPECT_EQ(Take(), (Lines{"r.tick", "r.tick", "r freed"}));
  Routines::Stop(h);  // a stale handle is harmless
  // An empty Routine has nothing to run, so Start gives back an invalid handle.
  EXPECT_FALSE(Routines::Start(Routine{}).valid());
}

TEST_F(RoutineTest, AWaitOnATweenGoesOnInsideItsCompletionAsACallbackWould) {
  float value = 0.0f;
  float chained = 0.0f;
  // The same two steps chained by a completion callback, made in the same pass.
  engine::Tween::Float(nullptr, 0.0f, 1.0f, 0.1f, [&chained](float v) { chained = v; }).OnComplete([&chained] {
    engine::Tween::Float(nullptr, 1.0f, 2.0f, 0.1f, [&chained](float v) { chained = v; });
  });
  Routines::Start(TwoSteps(value));
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_EQ(value, chained) << "frame " << i;
  }
  EXPECT_EQ(Take(), (Lines{"first.end 1.000000", "second.end 2.000000"}));
  EXPECT_EQ(Routines::Count(), 0u);

  // Ended without completing, the tween lets the routine go on at the next frame.
  engine::Tween killed = engine::Tween::Float(nullptr, 0.0f, 1.0f, 5.0f, [](float) {});
  Routines::Start(AwaitTween(killed));
  Frame();
  killed.Kill();
  EXPECT_EQ(Take(), Lines{});
  Frame();
  EXPECT_EQ(Take(), (Lines{"tween.end"}));
  // One already over does not wait at all.
  Routines::Start(AwaitTween(killed));
  EXPECT_EQ(Take(), (Lines{"tween.end"}));
  // Stopped while it waits, the routine stays stopped when the tween completes.
  engine::Tween done = engine::Tween::Float(nullptr, 0.0f, 1.0f, 0.05f, [](float) {});
  Routines::Stop(Routines::Start(AwaitTween(done)));
  Frames(10);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(RoutineTest, StoppingACallerStopsTheNestedRoutineItWaitsOn) {
  engine::RoutineHandle h = Routines::Start(Grandparent());
  Take();
  Routines::Stop(h);
  Frames(3);
  EXPECT_EQ(Take(), Lines{}) << "no part of the chain goes on";
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedWithItsOwnerAndTheOthersGoOn) {
  engine::LogCapture log;
  SceneObject* hose = SceneObject::Create("Hose", &SceneObject::Create("Truck")->transform());
  Routines::Start(Breaks(), hose);
  Routines::Start(Forever("other"));
  Frames(2);
  // Two frames run but one error is expected: the routine that threw is dropped, not resumed
  // again. The count at the end agrees, with just "other" left.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "Truck/Hose"));
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "hose burst"));
  EXPECT_EQ(Take(), (Lines{"other.tick", "other.tick", "other.tick"}));
  EXPECT_EQ(Routines::Count(), 1u);
}

}  // namespace
}  // namespace core_test
