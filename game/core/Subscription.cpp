// Registration on the game's bus tied to the lifetime of the object that holds it.
#include "game/core/Subscription.h"

#include <algorithm>
#include <utility>

#include "game/core/BroadcastCallBack.h"
#include "game/core/Send.h"

// Each subscription owns a copy of its handler, and a non-null copy means it still has to leave
// the bus. Construction registers the pair, while Reset and destruction unregister it. A move
// passes that duty on without touching the bus.
Subscription::Subscription(SendType type, const BroadcastCallBack& handler)
    : type_(type), handler_(std::make_unique<BroadcastCallBack>(handler)) {
  Send::RegisterMsg(type, handler);
}

Subscription::~Subscription() { Reset(); }

// The source's handler becomes null, so its destructor does not unregister the pair now held here.
Subscription::Subscription(Subscription&& other) noexcept : type_(other.type_), handler_(std::move(other.handler_)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Must come before type_ and handler_ are overwritten, since unregistering needs the old pair.
    Reset();
    type_ = other.type_;
    handler_ = std::move(other.handler_);
  }
  return *this;
}

void Subscription::Reset() {
  if (!handler_) return;
  Send::UnregisterMsg(type_, *handler_);
  handler_.reset();
}

bool Subscription::Holds(SendType type, const BroadcastCallBack& handler) const {
  return handler_ && type_ == type && *handler_ == handler;
}

void Subscriptions::Add(SendType type, const BroadcastCallBack& handler) {
  const bool held = std::any_of(list_.begin(), list_.end(), [&](const Subscription& s) { return s.Holds(type, handler); });
  if (!held) list_.emplace_back(type, handler);
}
