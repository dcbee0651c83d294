// The game's frame rate and the bare program's, measured in turns over the same stretch of time: a batch
// of the game's frames, then as many of the bare program's, each batch finished before its clock is read.
// A shared machine's speed swings by a factor of two within seconds; measured one after the other, the two
// sides would be timed on two different machines, and in turns they are timed on the same one.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace bench {

struct RatesInTurns {
  double fps = 0.0, bareFps = 0.0;
  long frames = 0, bareFrames = 0;
  // Game frames run between turns to give the renderer its GL state back; they are not timed.
  long settleFrames = 0;
  // CPU time of the whole process (the driver's rasterising threads included) per frame, each side.
  double cpuMs = 0.0, bareCpuMs = 0.0;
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
  auto bareTurn = [&] {
    const double cpuStart = ProcessCpuMs();
    const auto start = Clock::now();
    for (int i = 0; i < batch; ++i) bare();
    finish();
    bareSeconds += since(start);
    bareCpu += ProcessCpuMs() - cpuStart;
    r.bareFrames += batch;
    game();
    finish();
    ++r.settleFrames;
  };
  finish();
  int inBatch = 0;
  double cpuStart = ProcessCpuMs();
  auto start = Clock::now();
  for (auto _ : state) {
    game();
    ++r.frames;
    if (++inBatch < batch) continue;
    finish();
    seconds += since(start);
    cpu += ProcessCpuMs() - cpuStart;
    state.PauseTiming();
    bareTurn();
    state.ResumeTiming();
    inBatch = 0;
    cpuStart = ProcessCpuMs();
    start = Clock::now();
  }
  finish();
  if (inBatch > 0) {
    seconds += since(start);
    cpu += ProcessCpuMs() - cpuStart;
  }
  if (r.bareFrames == 0) bareTurn();  // fewer game frames than a batch: the bare side still gets its turn
  r.fps = double(r.frames) / std::max(seconds, 1e-9);
  r.bareFps = double(r.bareFrames) / std::max(bareSeconds, 1e-9);
  r.cpuMs = cpu / double(std::max(r.frames, 1L));
  r.bareCpuMs = bareCpu / double(std::max(r.bareFrames, 1L));
  return r;
}

}  // namespace bench
