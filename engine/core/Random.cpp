// A 64-bit Mersenne twister, seeded from the clock unless a seed is given.
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 gen(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return gen;
}

}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
  float v = d(Engine());
  return v > max ? max : v;
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace engine
