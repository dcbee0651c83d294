// Time stamps and the local date text.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"

class TimeMgr : public Singleton<TimeMgr> {
 public:
  float curTime = 0.0f;

  // Since 1970-01-01 UTC: seconds when `bflag`, else milliseconds.
  static int64_t GetTimeStamp(bool bflag);
  // The local date and time as en-US text.
  static std::string GetTimeDesc();
  void Init();
  void Clear();
  void OnTimeUpdate(const MsgArgs& args);

 private:
  Subscriptions messages_;
};
