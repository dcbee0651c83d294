// The analytics service the bundle reports to: here, a local event log a developer can read.
#include "game/SDKBundle/AnalyticsService.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/EventLog.h"

namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

struct ToRow {
  engine::EventLog::Event operator()(const ProgressEvent& e) const {
    engine::EventLog::Event row;
    row.kind = "progress";
    row.status = static_cast<int32_t>(e.status);
    row.progress = e.progress;
    row.score = e.score;
    return row;
  }
  engine::EventLog::Event operator()(const DesignEvent& e) const {
    engine::EventLog::Event row;
    row.kind = "design";
    row.eventName = e.eventName;
    if (e.value) row.value = static_cast<double>(*e.value);
    return row;
  }
};

}  // namespace

void AnalyticsService::SetDataFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& AnalyticsService::DataFolder() { return Folder(); }

AnalyticsService* AnalyticsService::Ensure() {
  if (auto* existing = engine::World::Get().FindObjectOfType<AnalyticsService>(true)) return existing;
  engine::SceneObject* object = engine::SceneObject::Create(OBJECT_NAME);
  engine::World::Get().KeepAlive(*object);
  return object->AddComponent<AnalyticsService>();
}

void AnalyticsService::CloseLog() {
  if (auto* service = engine::World::Get().FindObjectOfType<AnalyticsService>(true)) service->log_.reset();
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Initialize() {
  if (log_) return;
  if (!Folder().empty()) log_ = engine::EventLog::Open(Folder(), FILE_NAME);
  // No folder, or a file that cannot be opened at all (the error is logged): play goes on and
  // this run's events stay in memory.
  if (!log_) log_ = engine::EventLog::OpenInMemory();
}

void AnalyticsService::Deliver(const AnalyticsServiceEvent& event) {
  if (!log_) Initialize();
  if (log_) log_->Append(std::visit(ToRow{}, event));
}
