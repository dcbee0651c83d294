// The wall clock and its test override.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

std::int64_t LocalSeconds(const DateTime& t) {
  return t.DayNumber() * 86400LL + t.hour() * 3600 + t.minute() * 60 + t.second();
}

TEST(ClockTest, OverrideStandsInForTheLocalClockUntilCleared) {
  const DateTime chosen(2026, 12, 22, 23, 59, 59);
  Clock::SetOverride(chosen);
  EXPECT_EQ(Clock::Now(), chosen);
  const std::int64_t unixDuringOverride = Clock::UnixTimeSeconds();
  Clock::SetOverride(std::nullopt);

  // Back on the real clock: the C library's local calendar, within the second that may tick
  // between the two readings.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec);
  EXPECT_LE(std::abs(LocalSeconds(Clock::Now()) - LocalSeconds(expected)), 1);
  // Unix time is never overridden.
  EXPECT_LE(std::abs(unixDuringOverride - static_cast<std::int64_t>(now)), 2);
}

TEST(ClockTest, UnixTimeInMillisecondsAgreesWithSeconds) {
  const std::int64_t ms = Clock::UnixTimeMilliseconds();
  const std::int64_t s = Clock::UnixTimeSeconds();
  EXPECT_GE(s, ms / 1000);
  EXPECT_LE(s - ms / 1000, 1);
  EXPECT_GT(ms, 1'700'000'000'000);  // a 64-bit count since 1970, not a truncated one
}

}  // namespace
}  // namespace engine
