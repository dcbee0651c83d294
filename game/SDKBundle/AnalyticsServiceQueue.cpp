// Holds events until the analytics service is initialised, then hands them over in arrival order.
#include "game/SDKBundle/AnalyticsServiceQueue.h"

#include <fmt/format.h>

#include <utility>

#include "game/SDKBundle/AnalyticsService.h"
#include "game/SDKBundle/TarnicLog.h"

namespace {

// Buffers events until Initialize learns the user's consent, then sends the backlog and later
// events to the service, logging each one. Refusal wins over everything else: Add tests disabled_
// first and nothing resets it, so a later call with consent does not bring events back. Order is
// kept by adding at the back and sending from the front.
constexpr const char* kTag = "AnalyticsService";

// A win on level "5" with score 0 reads: progress event (status 2, "5", score 0). An absent score
// or value is left out of the text.
std::string Describe(const AnalyticsServiceEvent& event) {
  if (const auto* progress = std::get_if<ProgressEvent>(&event)) {
    std::string text = fmt::format("progress event (status {}, \"{}\"", static_cast<int32_t>(progress->status),
                                   progress->progress);
    if (progress->score) text += fmt::format(", score {}", *progress->score);
    return text + ")";
  }
  const auto& design = std::get<DesignEvent>(event);
  std::string text = fmt::format("design event (\"{}\"", design.eventName);
  if (design.value) text += fmt::format(", value {}", *design.value);
  return text + ")";
}

}  // namespace

void AnalyticsServiceQueue::Initialize(bool consent) {
  if (!consent) {
    disabled_ = true;
    queue_.clear();
    TarnicLog::Log(kTag, "Analytics service disabled: no user consent");
    return;
  }
  AnalyticsService::Ensure()->Initialize();
  TarnicLog::Log(kTag, fmt::format("Analytics service initialized, {} pending events", queue_.size()));
  initialized_ = true;
  while (!queue_.empty()) {
    // Moved out first, because pop_front destroys the element.
    AnalyticsServiceEvent event = std::move(queue_.front());
    queue_.pop_front();
    TarnicLog::Log(kTag, "Sent " + Describe(event));
    SendToService(event);
  }
}

void AnalyticsServiceQueue::AddProgressEvent(ProgressionStatus status, const std::string& progress,
                                             std::optional<int32_t> score) {
  Add(ProgressEvent{status, progress, score});
}

void AnalyticsServiceQueue::AddDesignEvent(const std::string& eventName, std::optional<float> value) {
  Add(DesignEvent{eventName, value});
}

void AnalyticsServiceQueue::Add(AnalyticsServiceEvent event) {
  if (disabled_) return;
  if (!initialized_) {
    // Describe has to run before the move on the next line, which may leave the event's strings
    // empty.
    TarnicLog::Log(kTag, "Queued " + Describe(event));
    queue_.push_back(std::move(event));
    return;
  }
  TarnicLog::Log(kTag, "Sent " + Describe(event));
  SendToService(event);
}

void AnalyticsServiceQueue::SendToService(const AnalyticsServiceEvent& event) {
  // The service is looked up for each event and no pointer is kept, so one that has gone is
  // created again; Deliver opens its log if that has not been done.
  AnalyticsService::Ensure()->Deliver(event);
}
