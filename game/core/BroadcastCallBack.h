// A bus handler: a method bound to a receiver, equal to another when both name the same pair.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

#include "game/core/MsgArgs.h"

// Wraps a receiver and one of its methods as a callable that can also be compared, which
// std::function alone cannot do. Bind stores the pair twice: in a closure that makes the call, and
// as address, type and method bytes for operator==. BaseSend uses that equality to refuse
// duplicates and to find the handler to remove.
class BroadcastCallBack {
 public:
  template <class R>
  static BroadcastCallBack Bind(R* receiver, void (R::*method)(const MsgArgs&)) {
    BroadcastCallBack cb;
    cb.receiver_ = receiver;
    cb.type_ = typeid(R);
    static_assert(sizeof(method) <= sizeof(cb.method_));
    std::memcpy(cb.method_.data(), &method, sizeof(method));
    // The receiver is held by bare pointer, so it has to outlive its registration.
    cb.call_ = [receiver, method](const MsgArgs& args) { (receiver->*method)(args); };
    return cb;
  }

  void operator()(const MsgArgs& args) const { call_(args); }
  bool operator==(const BroadcastCallBack& other) const {
    return receiver_ == other.receiver_ && type_ == other.type_ && method_ == other.method_;
  }
  const void* receiver() const { return receiver_; }

 private:
  BroadcastCallBack() = default;
  const void* receiver_ = nullptr;
  std::type_index type_ = typeid(void);
  // Starts zeroed, so the bytes a shorter method pointer leaves unused compare equal.
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::function<void(const MsgArgs&)> call_;
};
