// The wall clock: local calendar time for day-based features, Unix time for time stamps.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
 public:
  // The device's local date and time, or the override while one is set.
  static DateTime Now();
  // Lets tests stand on a chosen day (a sign-in tomorrow, a clock set back); nullopt returns
  // to the real clock. Unix time is not affected.
  static void SetOverride(std::optional<DateTime> now);

  static std::int64_t UnixTimeMilliseconds();
  static std::int64_t UnixTimeSeconds();
};

}  // namespace engine
