// UI callbacks: one listener is a receiver and its member function (or a plain function), and lists of them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

namespace detail {
// Logs a listener that threw, naming the component that owns the list; the other listeners still run.
void ReportListenerFailure(const Component* owner, const char* what, const char* error);
uint64_t NextListenerSerial();
}  // namespace detail

// A receiver with one of its member functions, compared as that pair, so window code can remove
// exactly the handler it added. A listener made from a plain function is equal only to its copies.
// Receivers that are engine objects are held weakly: once destroyed, their listeners do nothing.
template <class... Args>
class Listener {
 public:
  Listener() = default;

  // The method may belong to a base of the receiver's class; the pair is kept as that base.
  template <class R, class C>
    requires std::is_base_of_v<C, R>
  Listener(R* receiver, void (C::*method)(Args...)) {
    Bind<C>(receiver, static_cast<C*>(receiver), method);
  }
  template <class R, class C>
    requires std::is_base_of_v<C, R>
  Listener(const R* receiver, void (C::*method)(Args...) const) {
    Bind<const C>(receiver, static_cast<const C*>(receiver), method);
  }
  explicit Listener(std::function<void(Args...)> fn) : serial_(detail::NextListenerSerial()), fn_(std::move(fn)) {}

  bool operator==(const Listener& other) const {
    return receiver_ == other.receiver_ && methodSize_ == other.methodSize_ && method_ == other.method_ &&
           serial_ == other.serial_;
  }
  bool valid() const { return thunk_ != nullptr || static_cast<bool>(fn_); }
  const void* receiver() const { return receiver_; }
  // The receiver was an engine object and has been destroyed.
  bool expired() const { return tracked_ && Object::Find(receiverId_) == nullptr; }

  void operator()(Args... args) const {
    if (expired()) return;
    if (thunk_) {
      thunk_(*this, args...);
    } else if (fn_) {
      fn_(args...);
    }
  }

 private:
  static constexpr size_t kMethodBytes = 2 * sizeof(void*);

  template <class C, class R, class M>
  void Bind(R* receiver, C* asBase, M method) {
    static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large to compare");
    receiver_ = static_cast<const void*>(asBase);
    methodSize_ = sizeof(M);
    std::memcpy(method_.data(), &method, sizeof(M));
    thunk_ = &Call<C, M>;
    if constexpr (std::is_base_of_v<Object, std::remove_const_t<R>>) {
      if (receiver) {
        tracked_ = true;
        receiverId_ = static_cast<const Object*>(receiver)->id();
      }
    }
  }
  template <class R, class M>
  static void Call(const Listener& self, Args... args) {
    M method;
    std::memcpy(&method, self.method_.data(), sizeof(M));
    auto* receiver = static_cast<R*>(const_cast<void*>(self.receiver_));  // R may be const
    (receiver->*method)(args...);
  }

  const void* receiver_ = nullptr;
  std::array<unsigned char, kMethodBytes> method_{};
  size_t methodSize_ = 0;
  uint64_t serial_ = 0;
  void (*thunk_)(const Listener&, Args...) = nullptr;
  std::function<void(Args...)> fn_;
  ObjectId receiverId_{};
  bool tracked_ = false;
};

// Listeners called in the order they were added. Adding or removing from inside a call is safe:
// a listener added during a call waits for the next one, a removed one is not called again.
template <class... Args>
class ListenerList {
 public:
  using Action = Listener<Args...>;

  // Names the owner in the log line when a listener throws.
  void SetOwner(const Component* owner, const char* what) {
    owner_ = owner;
    what_ = what;
  }

  void Add(Action action) {
    if (action.valid()) entries_.push_back({std::move(action), false});
  }
  template <class R, class M>
  void Add(R* receiver, M method) {
    Add(Action(receiver, method));
  }
  // Returns the listener, the only key that removes it again.
  Action Add(std::function<void(Args...)> fn) {
    Action action(std::move(fn));
    Add(action);
    return action;
  }

  // Removes every listener equal to `action`; returns how many.
  int Remove(const Action& action) {
    int removed = 0;
    for (auto& e : entries_) {
      if (!e.dead && e.action == action) {
        e.dead = true;
        ++removed;
      }
    }
    if (removed) Compact();
    return removed;
  }
  template <class R, class M>
  int Remove(R* receiver, M method) {
    return Remove(Action(receiver, method));
  }
  void RemoveAll() {
    for (auto& e : entries_) e.dead = true;
    Compact();
  }
  int count() const {
    int n = 0;
    for (const auto& e : entries_) n += e.dead ? 0 : 1;
    return n;
  }
  bool Contains(const Action& action) const {
    for (const auto& e : entries_) {
      if (!e.dead && e.action == action) return true;
    }
    return false;
  }

  void Invoke(Args... args) {
    ++invoking_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      if (entries_[i].dead) continue;
      // A copy, so a listener that adds others (and grows the list) does not run from moved storage.
      const Action action = entries_[i].action;
      try {
        action(args...);
      } catch (const std::exception& e) {
        detail::ReportListenerFailure(owner_, what_, e.what());
      } catch (...) {
        detail::ReportListenerFailure(owner_, what_, "unknown exception");
      }
    }
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    Action action;
    bool dead;
  };
  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
  }

  std::vector<Entry> entries_;
  int invoking_ = 0;
  const Component* owner_ = nullptr;
  const char* what_ = "listener";
};

}  // namespace engine
