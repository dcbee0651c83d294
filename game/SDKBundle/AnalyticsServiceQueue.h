// Holds events until the analytics service is initialised, then hands them over in arrival order.
#pragma once

#include <deque>

#include "game/SDKBundle/AnalyticsServiceEvent.h"

class AnalyticsServiceQueue {
 public:
  // With consent: brings the service up and sends every pending event in order. Without: the
  // queue is disabled and emptied, and later events are dropped.
  void Initialize(bool consent);
  void AddProgressEvent(ProgressionStatus status, const std::string& progress, std::optional<int32_t> score = {});
  void AddDesignEvent(const std::string& eventName, std::optional<float> value = {});

  bool initialized() const { return initialized_; }
  bool disabled() const { return disabled_; }
  std::size_t pendingCount() const { return queue_.size(); }

 private:
  void Add(AnalyticsServiceEvent event);
  static void SendToService(const AnalyticsServiceEvent& event);

  bool initialized_ = false;
  bool disabled_ = false;
  std::deque<AnalyticsServiceEvent> queue_;
};
