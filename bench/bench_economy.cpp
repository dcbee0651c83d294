// Cost of what a purchase and a level report write: an upgrade bought on a file save, an event logged.
#include <benchmark/benchmark.h>

#include "CallTimes.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/EventLog.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/EquipDataInfo.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
 public:
  explicit BenchFolder(const char* name)
      : path_(fs::temp_directory_path() / ("brigade-bench-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
  }
  ~BenchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A purchase is a button press: it must not be felt. Beside the mean, the median and 99th
// percentile of single calls, since a stall comes from one slow call.
template <class Setup, class F>
void Timed(benchmark::State& state, Setup&& setup, F&& call) {
  bench::CallTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    setup();
    state.ResumeTiming();
    times.Time(call);
  }
  times.Report(state);
}

// One Unlock: gold and level each committed to the save, two bus messages.
void BM_UpgradeUnlockDurable(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  BenchFolder folder("economy");
  auto store = engine::PrefsStore::Open(folder.path());
  if (!store) {
    state.SkipWithError("store could not be opened");
    return;
  }
  engine::Prefs::Use(std::move(store));
  CurrencyMgr::Instance().Init();
  EquipDataInfo equip(0);
  Timed(
      state,
      [&] {
        CurrencyMgr::Instance().SetGold(1 << 30);
        equip.SetDataLevel(0);
      },
      [&] { equip.Unlock(); });
  engine::Prefs::Reset();
}
BENCHMARK(BM_UpgradeUnlockDurable)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One progress event appended to analytics.db and committed.
void BM_EventLogAppendDurable(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  BenchFolder folder("events");
  auto log = engine::EventLog::Open(folder.path(), "analytics.db");
  if (!log) {
    state.SkipWithError("event log could not be opened");
    return;
  }
  engine::EventLog::Event event;
  event.kind = "progress";
  event.status = 2;
  event.progress = "3";
  event.score = 0;
  Timed(state, [] {}, [&] { benchmark::DoNotOptimize(log->Append(event)); });
}
BENCHMARK(BM_EventLogAppendDurable)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
