// A handler's place on the game's bus, held by its receiver: it leaves the bus when the subscription
// goes, so a receiver that is destroyed or reset can never be called again.
#pragma once

#include <memory>
#include <vector>

#include "game/core/SendType.h"

class BroadcastCallBack;

class Subscription {
 public:
  Subscription() = default;
  // Registers `handler` for `type` on the bus (a pair already registered stays where it is).
  Subscription(SendType type, const BroadcastCallBack& handler);
  ~Subscription();
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Leaves the bus now; nothing happens when already left.
  void Reset();
  bool Active() const { return handler_ != nullptr; }
  bool Holds(SendType type, const BroadcastCallBack& handler) const;

 private:
  SendType type_{};
  std::unique_ptr<BroadcastCallBack> handler_;
};

// The subscriptions of one receiver. Adding a pair it already holds changes nothing, as on the bus.
class Subscriptions {
 public:
  void Add(SendType type, const BroadcastCallBack& handler);
  // Leaves the bus with every handler held.
  void Clear() { list_.clear(); }
  bool Empty() const { return list_.empty(); }

 private:
  std::vector<Subscription> list_;
};
