// The game's frame rate and the bare program's, measured in turns over the same stretch of time: a batch
// of the game's frames, then as many of the bare program's, each batch finished before its clock is read.
// A shared machine's speed swings by a factor of two within seconds; measured one after the other, the two
// sides would be timed on two different machines, and in turns they are timed on the same one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "ThreadTimes.h"

namespace bench {

struct RatesInTurns {
  double fps = 0.0, bareFps = 0.0;
  long frames = 0, bareFrames = 0;
  // Game frames run between turns to give the renderer its GL state back; they are not timed.
  long settleFrames = 0;
  // CPU time of the whole process (the driver's rasterising threads included) per frame, each side.
  double cpuMs = 0.0, bareCpuMs = 0.0;
  // Share of each side's time the driver's rasterising threads ran (their mean), and the share the
  // program's own thread ran on the game's side; -1 where the driver has no such threads.
  double rasterBusy = -1.0, bareRasterBusy = -1.0, mainBusy = -1.0;
};

inline double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Every iteration of `state` is one game frame, `game()`. After each `batch` of them the benchmark's timer
// is paused, `bare()` draws as many frames of the bare program, and one untimed `game()` frame puts the
// renderer's state back. `finish()` waits until every frame started is drawn, so every frame counted is
// drawn inside its side's time.
template <class Game, class Bare, class Finish>
RatesInTurns MeasureInTurns(benchmark::State& state, Game&& game, Bare&& bare, Finish&& finish, int batch = 15) {
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
  RatesInTurns r;
  double seconds = 0.0, bareSeconds = 0.0, cpu = 0.0, bareCpu = 0.0;
  const ThreadTimes threads;
  ThreadTimes::Sample ran, bareRan;  // run time summed over each side's turns
  auto add = [](ThreadTimes::Sample& to, const ThreadTimes::Sample& from, const ThreadTimes::Sample& until) {
    to.mainMs += until.mainMs - from.mainMs;
    to.workersMs += until.workersMs - from.workersMs;
  };
  auto bareTurn = [&] {
    const ThreadTimes::Sample ranFrom = threads.Now();
    const double cpuStart = ProcessCpuMs();
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) bare();
    finish();
    bareSeconds += since(start);
    bareCpu += ProcessCpuMs() - cpuStart;
    add(bareRan, ranFrom, threads.Now());
    r.bareFrames += batch;
    game();
    finish();
    ++r.settleFrames;
  };
  finish();
  int inBatch = 0;
  ThreadTimes::Sample ranFrom = threads.Now();
  double cpuStart = ProcessCpuMs();
  auto start = Clock::now();
  for (auto _ : state) {
    game();
    ++r.frames;
    if (++inBatch < batch) continue;
    finish();
    seconds += since(start);
    cpu += ProcessCpuMs() - cpuStart;
    add(ran, ranFrom, threads.Now());
    state.PauseTiming();
    bareTurn();
    state.ResumeTiming();
    inBatch = 0;
    ranFrom = threads.Now();
    cpuStart = ProcessCpuMs();
    start = Clock::now();
  }
  finish();
  if (inBatch > 0) {
    seconds += since(start);
    cpu += ProcessCpuMs() - cpuStart;
    add(ran, ranFrom, threads.Now());
  }
  if (r.bareFrames == 0) bareTurn();  // fewer game frames than a batch: the bare side still gets its turn
  r.fps = double(r.frames) / std::max(seconds, 1e-9);
  r.bareFps = double(r.bareFrames) / std::max(bareSeconds, 1e-9);
  r.cpuMs = cpu / double(std::max(r.frames, 1L));
  r.bareCpuMs = bareCpu / double(std::max(r.bareFrames, 1L));
  if (threads.workers() > 0) {
    const double workers = threads.workers();
    r.rasterBusy = ran.workersMs / workers / std::max(seconds * 1e3, 1e-9);
    r.bareRasterBusy = bareRan.workersMs / workers / std::max(bareSeconds * 1e3, 1e-9);
    r.mainBusy = ran.mainMs / std::max(seconds * 1e3, 1e-9);
  }
  return r;
}

// Which side bounds the frame, as counters in percent: the driver's rasterising threads (each side) and
// the program's own thread (the game's side). Nothing is added on a driver without such threads.
inline void ReportThreads(benchmark::State& state, const RatesInTurns& r) {
  if (r.rasterBusy < 0.0) return;
  state.counters["raster_busy_pct"] = 100.0 * r.rasterBusy;
  state.counters["bare_raster_busy_pct"] = 100.0 * r.bareRasterBusy;
  state.counters["main_busy_pct"] = 100.0 * r.mainBusy;
}

}  // namespace bench
