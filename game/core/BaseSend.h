// The generic message bus: handlers by message type, called in registration order over a snapshot.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "game/core/BroadcastCallBack.h"
#include "game/core/Singleton.h"

template <class T, class K>
class BaseSend : public Singleton<K> {
 public:
  void BaseRegisterMsg(T type, const BroadcastCallBack& handler) {
    auto& list = broadcastTable[type];
    if (std::find(list.begin(), list.end(), handler) == list.end()) list.push_back(handler);
  }

  void BaseUnregisterMsg(T type, const BroadcastCallBack& handler) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), handler);
    if (found != list.end()) list.erase(found);
  }

  // A handler that throws stops the dispatch and the failure reaches the sender.
  void BaseSendMsg(T type, const MsgArgs& args) {
    auto it = broadcastTable.find(type);
    if (it == broadcastTable.end()) return;
    const std::vector<BroadcastCallBack> snapshot = it->second;
    for (const auto& handler : snapshot) handler(args);
  }

  bool HasList(T type) const { return broadcastTable.count(type) != 0; }
  size_t HandlerCount(T type) const {
    auto it = broadcastTable.find(type);
    return it == broadcastTable.end() ? 0 : it->second.size();
  }

 protected:
  std::map<T, std::vector<BroadcastCallBack>> broadcastTable;
};
