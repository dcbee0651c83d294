// Turns the bundle's game events into analytics-service events and passes them through the queue.
#pragma once

#include <string>
#include <vector>

#include "game/SDKBundle/AnalyticsServiceQueue.h"
#include "game/SDKBundle/EventProperties.h"
#include "game/SDKBundle/SDKBundle.h"

class AnalyticsServiceProvider {
 public:
  // Subscribes its three handlers to the manager's events.
  AnalyticsServiceProvider();
  ~AnalyticsServiceProvider();
  AnalyticsServiceProvider(const AnalyticsServiceProvider&) = delete;
  AnalyticsServiceProvider& operator=(const AnalyticsServiceProvider&) = delete;

  // Without consent the queue is disabled and the handlers leave the events.
  void Initialize(bool consent);

  void OnGameStarted(const std::string& level, const EventProperties& properties);
  void OnGameFinished(bool levelComplete, float score, const std::string& level, const EventProperties& properties);
  void OnTrackCustomEvent(const std::string& eventName, const EventProperties& properties, const std::string& type,
                          const std::vector<SDKBundle::AnalyticsProvider>& providers);

  const AnalyticsServiceQueue& queue() const { return queue_; }
  AnalyticsServiceQueue& queue() { return queue_; }

 private:
  void Unsubscribe();

  AnalyticsServiceQueue queue_;
  int startedId_ = 0;
  int finishedId_ = 0;
  int customId_ = 0;
};
