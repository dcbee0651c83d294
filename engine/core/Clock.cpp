// The wall clock on the C library's local time.
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::optional<DateTime>& Override() {
  static std::optional<DateTime> value;
  return value;
}

}  // namespace

DateTime Clock::Now() {
  if (Override()) return *Override();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A leap second (tm_sec 60) is folded into the last regular second of the minute.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  second);
}

void Clock::SetOverride(std::optional<DateTime> now) { Override() = now; }

std::int64_t Clock::UnixTimeMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::UnixTimeSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
