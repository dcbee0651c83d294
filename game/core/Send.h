// The game's message bus.
#pragma once

#include "game/core/BaseSend.h"
#include "game/core/SendType.h"

// Puts static calls in front of the single bus instance; a message sent without arguments carries
// an empty list.
class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, const BroadcastCallBack& handler) { Instance().BaseRegisterMsg(type, handler); }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& handler) { Instance().BaseUnregisterMsg(type, handler); }
  static void SendMsg(SendType type, const MsgArgs& args = {}) { Instance().BaseSendMsg(type, args); }

 private:
  // Instance() creates the bus, so it needs access to the private constructor.
  friend class Singleton<Send>;
  Send() = default;
};
