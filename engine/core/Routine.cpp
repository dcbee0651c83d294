// The routine scheduler.
#include "engine/core/Routine.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Keeps coroutines in one process-wide list and carries them from wait to wait. Launch appends an
// entry and runs it at once; a co_await goes through an await_transform overload, which notes in
// the promise what is waited for, and Tick later resumes the entries whose wait is over. Stopping
// or finishing marks an entry dead, and Tick frees its coroutine frame after its resume pass, so a
// routine can stop itself while it runs. Entries move when the list grows, so code that resumes a
// routine must look its entry up again by id.
struct Entry {
  uint64_t id = 0;
  Routine::Handle h;
  Ref<Object> owner;
  bool hasOwner = false;
  std::string name;
  bool dead = false;
};

// `running` and the current owner describe the routine being resumed at this moment. ResumeEntry
// saves and restores them, because one routine can resume another from inside itself. A `running`
// of 0 means none, which is why ids start at 1.
struct Scheduler {
  std::vector<Entry> entries;
  uint64_t nextId = 1;
  uint64_t running = 0;
  Ref<Object> currentOwner;
  bool currentHasOwner = false;
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

std::string OwnerText(const Entry& e) {
  Object* o = e.owner.Get();
  if (auto* so = dynamic_cast<SceneObject*>(o)) return so->path();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().path() + " (" + c->typeName() + ")";
  return "no owner";
}

// Entries are appended with rising ids and compaction keeps their order, so a binary search finds one.
Entry* FindEntry(uint64_t id) {
  auto& entries = S().entries;
  auto it = std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
  // A dead entry counts as missing even before Tick removes it, so null means ended or stopped to
  // the callers.
  if (it == entries.end() || it->id != id || it->dead) return nullptr;
  return &*it;
}

bool ResumeEntry(uint64_t id);

// A caller waiting on a routine that just ended goes on in the same frame, so nesting adds no frames.
void ResumeWaitingCaller(uint64_t childId) {
  for (auto& e : S().entries) {
    if (e.dead) continue;
    const auto& p = e.h.promise();
    if (p.wait != Routine::Wait::Child || p.child != childId) continue;
    if (e.hasOwner && !e.owner) {
      e.dead = true;
    } else {
      ResumeEntry(e.id);
    }
    // Leaves the loop at once: the resume may have started routines and grown the vector being
    // iterated. If the caller ended too, its own ResumeEntry has already gone on to whoever waited
    // for it.
    return;
  }
}

// Resumes one entry by id; returns whether it is still alive afterwards.
bool ResumeEntry(uint64_t id) {
  Scheduler& s = S();
  Entry* e = FindEntry(id);
  if (!e) return false;
  // Copied out because the resume below can grow the vector and leave `e` dangling; the coroutine
  // frame the handle points to does not move.
  Routine::Handle h = e->h;
  uint64_t prevRunning = s.running;
  Ref<Object> prevOwner = s.currentOwner;
  bool prevHasOwner = s.currentHasOwner;
  s.running = id;
  s.currentOwner = e->owner;
  s.currentHasOwner = e->hasOwner;
  // Cleared first, so a wait seen after the resume was set by this run and not left over from the
  // last one.
  h.promise().wait = Routine::Wait::None;
  h.resume();
  s.running = prevRunning;
  s.currentOwner = prevOwner;
  s.currentHasOwner = prevHasOwner;
  e = FindEntry(id);  // the vector may have grown
  // Null here means the routine was stopped during its own run; Tick frees it later.
  if (!e) return false;
  // Rethrown just to get at the message. The failure is not passed on: a caller waiting on this
  // routine resumes as if it had ended normally.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(fmt::format("Routine on {} failed: {}", OwnerText(*e), ex.what()));
    } catch (...) {
      Log::Error(fmt::format("Routine on {} failed", OwnerText(*e)));
    }
    e->dead = true;
    ResumeWaitingCaller(id);
    return false;
  }
  if (h.done()) {
    e->dead = true;
    ResumeWaitingCaller(id);
    return false;
  }
  return true;
}

uint64_t Launch(Routine::Handle h, Ref<Object> owner, bool hasOwner, std::string name) {
  Scheduler& s = S();
  uint64_t id = s.nextId++;
  h.promise().id = id;
  s.entries.push_back(Entry{id, h, owner, hasOwner, std::move(name), false});
  // A routine that ends before its first wait yields 0: Start then returns an invalid handle, and
  // a co_await on it does not suspend the caller.
  return ResumeEntry(id) ? id : 0;
}

bool Ready(const Entry& e) {
  const auto& p = e.h.promise();
  switch (p.wait) {
    case Routine::Wait::None: return true;
    case Routine::Wait::Frame: return Time::frameCount() >= p.readyFrame;
    case Routine::Wait::Seconds: return Time::frameCount() >= p.readyFrame && Time::timeAsDouble() >= p.readyTime;
    // A child that ends by itself resumes its caller directly; this check is for a child that was
    // stopped, whose caller goes on at a later Tick.
    case Routine::Wait::Child: return FindEntry(p.child) == nullptr;
    case Routine::Wait::Until: return !p.until || p.until();
    case Routine::Wait::Tween: return !p.tween.IsActive();
  }
  return true;
}

// The completion of a tween a routine waits on: the routine goes on now, unless it was stopped
// meanwhile (or its owner went away).
void ResumeTweenWaiter(uint64_t id) {
  Entry* e = FindEntry(id);
  if (!e || e->h.promise().wait != Routine::Wait::Tween) return;
  if (e->hasOwner && !e->owner) {
    e->dead = true;
    return;
  }
  ResumeEntry(id);
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
  wait = Wait::Frame;
  readyFrame = Time::frameCount() + 1;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  // Both limits must pass. Waiting 0.5 s in frame 10 at time 2.0 gives readyTime 2.5 and
  // readyFrame 11; waiting 0 s still holds until frame 11.
  readyFrame = Time::frameCount() + 1;
  readyTime = Time::timeAsDouble() + static_cast<double>(w.seconds);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  until = std::move(w.condition);
  return {};
}

Routine::promise_type::TweenAwaiter Routine::promise_type::await_transform(Tween t) {
  if (!t.IsActive()) return {true};
  wait = Wait::Tween;
  tween = t;
  // Captures the id and not the promise, since the tween may complete after the routine was
  // stopped and its frame freed; the lookup by id then finds nothing.
  t.OnComplete([self = id] { ResumeTweenWaiter(self); });
  return {false};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  Handle h = nested.Release();
  if (!h) return {0};
  Scheduler& s = S();
  // Runs the child to its first wait inside this call. It takes the caller's owner, so losing that
  // owner ends both.
  uint64_t childId = Launch(h, s.currentOwner, s.currentHasOwner, {});
  if (childId != 0) {
    wait = Wait::Child;
    child = childId;
  }
  return {childId};
}

RoutineHandle Routines::Start(Routine routine, Object* owner, std::string name) {
  Routine::Handle h = routine.Release();
  if (!h) {
    Log::Error("Routines::Start was given an empty routine");
    return {};
  }
  return {Launch(h, Ref<Object>(owner), owner != nullptr, std::move(name))};
}

void Routines::Stop(RoutineHandle handle) {
  // Down the chain of nested routines: a stopped caller's nested routine would otherwise run on alone.
  for (Entry* e = FindEntry(handle.id); e != nullptr;) {
    e->dead = true;
    const auto& p = e->h.promise();
    e = p.wait == Routine::Wait::Child ? FindEntry(p.child) : nullptr;
  }
}

void Routines::StopNamed(Object* owner, const std::string& name) {
  for (auto& e : S().entries) {
    if (!e.dead && e.name == name && e.owner.Get() == owner) e.dead = true;
  }
}

// Nested routines carry their caller's owner, so this reaches them without following the chain as
// Stop does.
void Routines::StopAll(Object* owner) {
  for (auto& e : S().entries) {
    if (!e.dead && e.owner.Get() == owner) e.dead = true;
  }
}

bool Routines::IsRunning(RoutineHandle handle) { return handle.id != 0 && FindEntry(handle.id) != nullptr; }

size_t Routines::Count() {
  size_t n = 0;
  for (const auto& e : S().entries) n += e.dead ? 0 : 1;
  return n;
}

void Routines::Tick() {
  Scheduler& s = S();
  // Routines started during this pass already ran to their first wait; they resume next frame.
  const size_t count = s.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = s.entries[i];
    if (e.dead) continue;
    if (e.hasOwner && !e.owner) {
      e.dead = true;
      continue;
    }
    if (!Ready(e)) continue;
    ResumeEntry(e.id);
  }
  // Drop finished frames; a frame is never destroyed while it runs.
  size_t out = 0;
  for (size_t i = 0; i < s.entries.size(); ++i) {
    Entry& e = s.entries[i];
    // If Tick is called from inside a routine, that routine's frame is still on the call stack;
    // its entry is kept for a later Tick even when dead.
    if (e.dead && e.id != s.running) {
      e.h.destroy();
      continue;
    }
    // Moving survivors down in order keeps the ids rising, which FindEntry's binary search depends
    // on.
    if (out != i) s.entries[out] = std::move(e);
    ++out;
  }
  s.entries.resize(out);
}

void Routines::Clear() {
  for (auto& e : S().entries) e.h.destroy();
  S().entries.clear();
}

}  // namespace engine
