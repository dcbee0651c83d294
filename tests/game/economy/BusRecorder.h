// Records the bus messages a test listens for, in dispatch order, with what a probe saw at that moment.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/core/BroadcastCallBack.h"
#include "game/core/Send.h"

namespace testing_support {

class BusRecorder {
 public:
  struct Received {
    SendType type;
    MsgArgs args;
    int32_t probed = 0;  // what the probe read while the message was being dispatched
  };

  explicit BusRecorder(std::initializer_list<SendType> types, std::function<int32_t()> probe = {})
      : probe_(std::move(probe)) {
    for (SendType type : types) {
      channels_.push_back(std::make_unique<Channel>(Channel{type, this}));
      Send::RegisterMsg(type, BroadcastCallBack::Bind(channels_.back().get(), &Channel::On));
    }
  }
  ~BusRecorder() {
    for (auto& channel : channels_) {
      Send::UnregisterMsg(channel->type, BroadcastCallBack::Bind(channel.get(), &Channel::On));
    }
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  const std::vector<Received>& received() const { return received_; }
  std::vector<SendType> types() const {
    std::vector<SendType> out;
    for (const auto& r : received_) out.push_back(r.type);
    return out;
  }
  void Clear() { received_.clear(); }

 private:
  struct Channel {
    SendType type;
    BusRecorder* owner;
    void On(const MsgArgs& args) {
      owner->received_.push_back({type, args, owner->probe_ ? owner->probe_() : 0});
    }
  };

  std::function<int32_t()> probe_;
  std::vector<std::unique_ptr<Channel>> channels_;
  std::vector<Received> received_;
};

}  // namespace testing_support
