// The analytics service the bundle reports to: here, a local event log a developer can read.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Component.h"
#include "game/SDKBundle/AnalyticsServiceEvent.h"

namespace engine {
class EventLog;
}

// Lives on its own scene object, "AnalyticsService", kept across scene loads. Events go to
// analytics.db in the data folder, one row per event in arrival order; without a data folder
// (tests, a save that could not be opened) they are kept in memory only.
class AnalyticsService : public engine::Component {
 public:
  static constexpr const char* FILE_NAME = "analytics.db";
  static constexpr const char* OBJECT_NAME = "AnalyticsService";

  // Set by start-up once the data folder exists; an empty path keeps events in memory.
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& DataFolder();

  // The service's scene object and component, created when there is none.
  static AnalyticsService* Ensure();
  // Closes the service's event log at a clean exit, so its file is left whole with nothing beside
  // it. Nothing else is torn down; an event delivered later opens the log again.
  static void CloseLog();

  ~AnalyticsService() override;

  // Opens the event log; a second call changes nothing.
  void Initialize();
  bool initialized() const { return log_ != nullptr; }
  void Deliver(const AnalyticsServiceEvent& event);

  // What has been delivered, for tools and tests; null before Initialize.
  const engine::EventLog* eventLog() const { return log_.get(); }

 private:
  std::unique_ptr<engine::EventLog> log_;
};
