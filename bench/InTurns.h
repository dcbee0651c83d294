// The game's frame rate and the bare program's (and other yardsticks'), measured in turns over the same
// stretch of time: a batch of the game's frames, then as many of each other side's, each batch finished
// before its clock is read.
// A shared machine's speed swings by a factor of two within seconds; measured one after the other, the two
// sides would be timed on two different machines, and in turns they are timed on the same one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

#include "ThreadTimes.h"

namespace bench {

// One of the sides measured in turns with the game: frames per second, CPU time of the whole process per
// frame, and the share of its time the driver's rasterising threads ran (-1 where there are none).
struct SideRate {
  double fps = 0.0, cpuMs = 0.0, rasterBusy = -1.0;
  long frames = 0;
  // The sums the rates come from: seconds and CPU milliseconds of its turns, its threads' run time.
  double seconds = 0.0, cpuSumMs = 0.0;
  ThreadTimes::Sample ran;
};

// A side measured in turns with the game: `frame()` draws one of its frames; `before()`, when set, runs
// before each of its turns, untimed (to follow what the game's frames before it drew).
struct Side {
  std::function<void()> frame, before;
};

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
// is paused and each of `others` in turn draws as many frames, each turn followed by one untimed `game()`
// frame that puts the renderer's state back. `finish()` waits until every frame started is drawn, so every
// frame counted is drawn inside its side's time. The game's rates go into `r`, the others' into `rates`
// in the order `others` was given; sized to match beforehand, it takes nothing from the heap meanwhile.
template <class Game, class Finish>
void MeasureSidesInTurns(benchmark::State& state, Game&& game, const std::vector<Side>& others, Finish&& finish,
                         RatesInTurns& r, std::vector<SideRate>& rates, int batch = 15) {
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
  rates.assign(others.size(), SideRate{});
  SideRate own;
  const ThreadTimes threads;
  auto add = [](ThreadTimes::Sample& to, const ThreadTimes::Sample& from, const ThreadTimes::Sample& until) {
    to.mainMs += until.mainMs - from.mainMs;
    to.workersMs += until.workersMs - from.workersMs;
  };
  auto otherTurns = [&] {
    for (size_t k = 0; k < others.size(); ++k) {
      SideRate& t = rates[k];
      if (others[k].before) others[k].before();
      const ThreadTimes::Sample ranFrom = threads.Now();
      const double cpuStart = ProcessCpuMs();
      const auto start = Clock::now();
      for (int i = 0; i < batch; ++i) others[k].frame();
      finish();
      t.seconds += since(start);
      t.cpuSumMs += ProcessCpuMs() - cpuStart;
      add(t.ran, ranFrom, threads.Now());
      t.frames += batch;
      game();
      finish();
      ++r.settleFrames;
    }
  };
  finish();
  int inBatch = 0;
  ThreadTimes::Sample ranFrom = threads.Now();
  double cpuStart = ProcessCpuMs();
  auto start = Clock::now();
  for (auto _ : state) {
    game();
    ++own.frames;
    if (++inBatch < batch) continue;
    finish();
    own.seconds += since(start);
    own.cpuSumMs += ProcessCpuMs() - cpuStart;
    add(own.ran, ranFrom, threads.Now());
    state.PauseTiming();
    otherTurns();
    state.ResumeTiming();
    inBatch = 0;
    ranFrom = threads.Now();
    cpuStart = ProcessCpuMs();
    start = Clock::now();
  }
  finish();
  if (inBatch > 0) {
    own.seconds += since(start);
    own.cpuSumMs += ProcessCpuMs() - cpuStart;
    add(own.ran, ranFrom, threads.Now());
  }
  // Fewer game frames than a batch: the other sides still get their turn.
  if (!rates.empty() && rates[0].frames == 0) otherTurns();
  const double workers = threads.workers();
  auto busy = [&](const SideRate& t) {
    return workers > 0 ? t.ran.workersMs / workers / std::max(t.seconds * 1e3, 1e-9) : -1.0;
  };
  r.frames = own.frames;
  r.fps = double(own.frames) / std::max(own.seconds, 1e-9);
  r.cpuMs = own.cpuSumMs / double(std::max(own.frames, 1L));
  r.rasterBusy = busy(own);
  r.mainBusy = workers > 0 ? own.ran.mainMs / std::max(own.seconds * 1e3, 1e-9) : -1.0;
  for (SideRate& t : rates) {
    t.fps = double(t.frames) / std::max(t.seconds, 1e-9);
    t.cpuMs = t.cpuSumMs / double(std::max(t.frames, 1L));
    t.rasterBusy = busy(t);
  }
}

// The game beside one other side, the bare program: its rate in the bare* fields.
template <class Game, class Finish>
RatesInTurns MeasureInTurns(benchmark::State& state, Game&& game, const Side& bare, Finish&& finish, int batch = 15) {
  RatesInTurns r;
  const std::vector<Side> others = {bare};
  std::vector<SideRate> sides(1);
  MeasureSidesInTurns(state, game, others, finish, r, sides, batch);
  r.bareFps = sides[0].fps;
  r.bareFrames = sides[0].frames;
  r.bareCpuMs = sides[0].cpuMs;
  r.bareRasterBusy = sides[0].rasterBusy;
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
