// What the sound device's thread spends mixing one callback's buffer (1,024 frames at 44.1 kHz, 23.2 ms
// of sound) at the busiest moment of play: the music, the three loops and a burst of one-shots, beside
// the same buffer with nothing playing (clearing and clipping it) in the same run. "core_pct" is the
// percentage of one core the mix takes while it plays in real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 1024;

std::shared_ptr<void> Load(engine::VoiceMixer& mixer, const char* file) {
  std::ifstream in(std::filesystem::path(BRIGADE_ASSETS_DIR) / "Sound" / file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  return mixer.Decode(bytes.str(), &error);
}

// Arg 0: nothing playing; 1: the music alone; 2: music, loops and four one-shots looped so they last.
void MixOneBuffer(benchmark::State& state) {
  engine::VoiceMixer mixer(kRate);
  std::vector<std::shared_ptr<void>> clips;
  const int voices = static_cast<int>(state.range(0));
  if (voices >= 1) clips.push_back(Load(mixer, "bg_music.ogg"));
  if (voices >= 2) {
    for (const char* f : {"water_spray.wav", "fire_crackle.wav", "elevator_hum.wav", "coin.wav", "pay.wav",
                          "door_kick.wav", "footstep.wav"}) {
      clips.push_back(Load(mixer, f));
    }
  }
  for (const auto& clip : clips) {
    if (!clip || !mixer.Play(clip, true, 0.8f).valid()) {
      state.SkipWithError("a clip did not decode or start");
      return;
    }
  }
  std::vector<float> out(kFrames * engine::VoiceMixer::kChannels);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["voices"] = static_cast<double>(clips.size());
  state.counters["core_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (double(kFrames) / kRate);
}

}  // namespace

BENCHMARK(MixOneBuffer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
