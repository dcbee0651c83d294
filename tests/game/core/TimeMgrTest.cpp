// Time stamps in seconds and milliseconds, and the time-update handler's argument check.
#include "game/core/TimeMgr.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/core/Send.h"

namespace {

TEST(TimeMgr, StampsAgreeInSecondsAndMilliseconds) {
  const int64_t before = engine::Clock::UnixTimeMilliseconds();
  const int64_t ms = TimeMgr::GetTimeStamp(false);
  const int64_t s = TimeMgr::GetTimeStamp(true);
  EXPECT_GE(ms, before);
  EXPECT_GT(ms, int64_t{1'600'000'000'000});  // after 2020: milliseconds, not seconds
  // A whole-second stamp can be up to 999 ms away from the millisecond one, and some time passes
  // between the two calls; 1500 leaves room for both.
  EXPECT_LE(std::llabs(s * 1000 - ms), 1500);
}

// The handler is on the bus only between Init and Clear. The integer 1 is not converted to a float
// but throws, and after Clear the same message passes unnoticed. Clear also keeps the handler from
// staying on the shared bus for later tests.
TEST(TimeMgr, TheTimeUpdateHandlerWantsOneFloat) {
  TimeMgr::Instance().Init();
  EXPECT_NO_THROW(Send::SendMsg(SendType::TimeUpdate, {0.5f}));
  EXPECT_THROW(Send::SendMsg(SendType::TimeUpdate, {int32_t{1}}), std::invalid_argument);
  TimeMgr::Instance().Clear();
  EXPECT_NO_THROW(Send::SendMsg(SendType::TimeUpdate, {int32_t{1}}));
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::TimeUpdate), 0u);
}

}  // namespace
