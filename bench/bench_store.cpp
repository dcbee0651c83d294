// Cost of one durable preferences set: the price of every gold change and rescued person.
#include <benchmark/benchmark.h>

#include "CallTimes.h"
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// The store lives in its own temp folder for the run, as the save does in the data folder.
class BenchFolder {
 public:
  BenchFolder() : path_(fs::temp_directory_path() / ("brigade-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
  }
  ~BenchFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Each iteration is one SetInt on a file store that has returned only once committed. Beside
// Google Benchmark's mean per repetition, the counters give the median and 99th percentile of
// single sets, since a stall in play comes from one slow set, not from the mean, and the largest
// the WAL beside the file grew (outside the timed set), since a small disk must hold it.
void BM_PrefsSetIntDurable(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  BenchFolder folder;
  auto store = engine::PrefsStore::Open(folder.path());
  if (!store) {
    state.SkipWithError("store could not be opened");
    return;
  }
  bench::CallTimes times;
  const fs::path wal = store->path().string() + "-wal";
  std::uintmax_t walPeak = 0;
  std::int32_t gold = 0;
  for (auto _ : state) {
    bool ok = false;
    times.Time([&] { ok = store->SetInt("Gold", ++gold); });
    benchmark::DoNotOptimize(ok);
    std::error_code ec;
    const std::uintmax_t walSize = fs::file_size(wal, ec);
    if (!ec) walPeak = std::max(walPeak, walSize);
  }
  times.Report(state);
  state.counters["wal_peak_kB"] = static_cast<double>(walPeak) / 1024.0;
}
BENCHMARK(BM_PrefsSetIntDurable)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A read, for comparison: what a manager's InitData pays per key.
void BM_PrefsGetInt(benchmark::State& state) {
  auto store = engine::PrefsStore::OpenInMemory();
  store->SetInt("Gold", 250);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Gold", 0));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace

BENCHMARK_MAIN();
