// Per-call times of a benchmark loop, reported as a median and a 99th percentile in microseconds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class CallTimes {
 public:
  CallTimes() { micros_.reserve(1 << 16); }

  // Times one call; the first 65536 calls are kept, which is plenty for the percentiles.
  template <class F>
  void Time(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto end = std::chrono::steady_clock::now();
    if (micros_.size() < micros_.capacity()) {
      micros_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }

  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    state.counters["median_us"] = micros_[micros_.size() / 2];
    state.counters["p99_us"] = micros_[micros_.size() * 99 / 100];
  }

 private:
  std::vector<double> micros_;
};

}  // namespace bench
