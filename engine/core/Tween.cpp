// Tween storage: slots reused through a free list, so steady play allocates nothing per frame.
#include "engine/core/Tween.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Slot {
  uint32_t id = 0;  // 0: free
  Ref<Object> target;
  bool hasTarget = false;
  float duration = 0.0f;
  float elapsed = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool started = false;
  uint64_t bornInPass = 0;
  std::function<void()> start;
  std::function<void(float)> apply;
  std::function<void()> complete;
};

struct Live {
  uint32_t index = 0;
  uint32_t id = 0;
};

struct Store {
  std::deque<Slot> slots;  // deque: a slot never moves while its callbacks run
  std::vector<uint32_t> free;
  // Running tweens in the order they were made, so a later tween of the same value always has
  // the last word in a frame, whichever slot it reuses. Entries of ended tweens are dropped by Tick.
  std::vector<Live> order;
  uint32_t nextId = 1;
  int active = 0;
  uint64_t pass = 0;  // Tick count, so a tween made during a pass waits for the next one
};

Store& S() {
  static Store s = [] {
    Store fresh;
    fresh.order.reserve(256);
    return fresh;
  }();
  return s;
}

Slot* Find(uint32_t index, uint32_t id) {
  Store& s = S();
  if (id == 0 || index >= s.slots.size() || s.slots[index].id != id) return nullptr;
  return &s.slots[index];
}

void Release(uint32_t index) {
  Store& s = S();
  Slot& slot = s.slots[index];
  slot.id = 0;
  slot.target.Reset();
  slot.start = nullptr;
  slot.apply = nullptr;
  slot.complete = nullptr;
  s.free.push_back(index);
  --s.active;
}

void Guard(const std::function<void()>& f, const char* what) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Tween {} failed: {}", what, e.what()));
  } catch (...) {
    Log::Error(fmt::format("Tween {} failed", what));
  }
}

// Runs the end of a tween: final value, release, then the completion (which may start new tweens).
// The callbacks are moved out first, so one that kills its own tween never frees itself mid-call.
void Finish(uint32_t index) {
  Slot& slot = S().slots[index];
  const uint32_t id = slot.id;
  std::function<void()> start = slot.started ? nullptr : std::move(slot.start);
  std::function<void(float)> apply = std::move(slot.apply);
  std::function<void()> complete = std::move(slot.complete);
  slot.started = true;
  if (start) Guard(start, "start");
  if (apply) Guard([&] { apply(1.0f); }, "update");
  if (Find(index, id)) Release(index);
  if (complete) Guard(complete, "completion");
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1.0f;
      float u = t - 1.0f;
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

Tween Tween::Create(Object* target, float duration, std::function<void()> start, std::function<void(float)> apply) {
  Store& s = S();
  uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  Slot& slot = s.slots[index];
  slot.id = s.nextId++;
  if (s.nextId == 0) s.nextId = 1;
  slot.target = Ref<Object>(target);
  slot.hasTarget = target != nullptr;
  slot.duration = std::max(duration, 0.0f);
  slot.elapsed = 0.0f;
  slot.delay = 0.0f;
  slot.ease = Ease::OutQuad;
  slot.unscaled = false;
  slot.started = false;
  slot.bornInPass = s.pass;
  slot.start = std::move(start);
  slot.apply = std::move(apply);
  slot.complete = nullptr;
  ++s.active;
  s.order.push_back({index, slot.id});
  return Tween(index, slot.id);
}

Tween Tween::Float(Object* target, float from, float to, float duration, std::function<void(float)> setter) {
  return Create(target, duration, nullptr, [from, to, setter = std::move(setter)](float t) { setter(from + (to - from) * t); });
}

bool Tween::IsActive() const { return Find(index_, id_) != nullptr; }

void Tween::Kill(bool complete) {
  if (!Find(index_, id_)) return;
  if (complete) {
    Finish(index_);
  } else {
    Release(index_);
  }
}

Tween& Tween::SetEase(Ease ease) {
  if (Slot* s = Find(index_, id_)) s->ease = ease;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (Slot* s = Find(index_, id_)) s->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (Slot* s = Find(index_, id_)) s->delay = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Slot* s = Find(index_, id_)) s->complete = std::move(callback);
  return *this;
}

int Tween::KillAll(Object* target, bool complete) {
  Store& s = S();
  int n = 0;
  for (uint32_t i = 0; i < s.slots.size(); ++i) {
    Slot& slot = s.slots[i];
    if (slot.id != 0 && slot.hasTarget && slot.target.Get() == target) {
      Tween(i, slot.id).Kill(complete);
      ++n;
    }
  }
  return n;
}

int Tween::ActiveCount() { return S().active; }

void Tween::Tick(float scaledDelta, float unscaledDelta) {
  Store& s = S();
  // Tweens created during this pass (by completions, in any free slot) begin next frame.
  const uint64_t pass = ++s.pass;
  const size_t count = s.order.size();
  for (size_t k = 0; k < count; ++k) {
    const uint32_t i = s.order[k].index;
    Slot* slot = &s.slots[i];
    if (slot->id != s.order[k].id || slot->bornInPass == pass) continue;
    if (slot->hasTarget && !slot->target) {
      Release(i);  // its object is gone: stop quietly, no completion
      continue;
    }
    float dt = slot->unscaled ? unscaledDelta : scaledDelta;
    if (slot->delay > 0.0f) {
      slot->delay -= dt;
      if (slot->delay > 0.0f) continue;
      dt = -slot->delay;
      slot->delay = 0.0f;
    }
    const uint32_t id = slot->id;
    if (!slot->started) {
      slot->started = true;
      if (slot->start) {
        auto start = std::move(slot->start);
        Guard(start, "start");
      }
      slot = Find(i, id);
      if (!slot) continue;
    }
    slot->elapsed += dt;
    if (slot->elapsed >= slot->duration) {
      Finish(i);
      continue;
    }
    const float eased = Evaluate(slot->ease, slot->elapsed / slot->duration);
    // Held here while it runs: an update may kill its own tween.
    std::function<void(float)> apply = std::move(slot->apply);
    if (apply) {
      try {
        apply(eased);
      } catch (const std::exception& e) {
        Log::Error(fmt::format("Tween update failed: {}", e.what()));
      } catch (...) {
        Log::Error("Tween update failed");
      }
    }
    if (Slot* still = Find(i, id)) still->apply = std::move(apply);
  }
  // Forget ended tweens, keeping the order of the others (and of any made during this pass).
  size_t kept = 0;
  for (const Live& live : s.order) {
    if (s.slots[live.index].id == live.id) s.order[kept++] = live;
  }
  s.order.resize(kept);
}

void Tween::Clear() {
  S().slots.clear();
  S().free.clear();
  S().order.clear();
  S().active = 0;
}

}  // namespace engine
