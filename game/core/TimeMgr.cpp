// Time stamps.
#include "game/core/TimeMgr.h"

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/DateTime.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"

// Reads the engine clock for stamps and date text, and listens for TimeUpdate on the bus from Init
// until Clear.
int64_t TimeMgr::GetTimeStamp(bool bflag) {
  const int64_t ms = engine::Clock::UnixTimeMilliseconds();
  // Adding 500 rounds to the nearest second: 1499 ms gives 1, 1500 ms gives 2.
  return bflag ? (ms + 500) / 1000 : ms;
}

std::string TimeMgr::GetTimeDesc() { return engine::Culture::FormatDateTime(engine::Clock::Now()); }

void TimeMgr::Init() { messages_.Add(SendType::TimeUpdate, BroadcastCallBack::Bind(this, &TimeMgr::OnTimeUpdate)); }

void TimeMgr::Clear() { messages_.Clear(); }

void TimeMgr::OnTimeUpdate(const MsgArgs& args) { (void)MsgArg<float>(args, 0); }
