// What the bundle hands to the analytics service: progress events and design events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

enum class ProgressionStatus : int32_t {
  Start = 1,
  Complete = 2,
  Fail = 3,
};

struct ProgressEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string progress;  // the level text
  std::optional<int32_t> score;
};

struct DesignEvent {
  std::string eventName;
  std::optional<float> value;
};

using AnalyticsServiceEvent = std::variant<ProgressEvent, DesignEvent>;
