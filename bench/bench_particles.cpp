// Cost of a frame of particle effects at full load (the gold and smoke effects as pooled, and a busy
// 1000-particle effect), the heap blocks a steady frame takes (goal: none), and pooled effect reuse.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/resources/Resources.h"
#include "game/GameComponents.h"
#include "game/data/ObjectPool.h"
#include "game/data/ParticleMgr.h"

#include "AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A looping effect kept at its 1000-particle capacity, in local space (the dearer case).
engine::ParticleEffect* BusyEffect() {
  engine::SceneObject* o = engine::SceneObject::Create("Busy");
  o->SetActive(false);
  auto* e = o->AddComponent<engine::ParticleEffect>();
  e->maxParticles = 1000;
  e->rateOverTime = 2500.0f;
  e->SetStartLifetime(0.4f);
  e->gravityModifier = 0.5f;
  e->simulationSpace = engine::ParticleSpace::Local;
  o->SetActive(true);
  return e;
}

void BM_ParticleFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Engine::Get().Reset();
  engine::Random::Seed(1);
  engine::ParticleEffect* e = BusyEffect();
  for (int i = 0; i < 120; ++i) engine::Engine::Get().RunFrame(kFrame);  // warm-up: full and steady
  const uint64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    e->Simulate(kFrame);
    benchmark::DoNotOptimize(e->particles().data());
    ++frames;
  }
  state.counters["particles"] = e->particleCount();
  state.counters["news_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);

// One CreateParticle of a pooled effect after warm-up, through its return to the pool.
void BM_PooledEffectReuse(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::Engine::Get().Reset();
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  ObjectPool::Instance().Init();
  auto playOut = [] {
    ParticleMgr::Instance().CreateParticle(ParticleType::FX_Gold, glm::vec3(0.0f, 1.0f, -5.0f));
    for (int i = 0; i < 90; ++i) engine::Engine::Get().RunFrame(kFrame);
  };
  playOut();  // warm-up: the template is loaded and the object made once
  const uint64_t before = bench::AllocationCount();
  int64_t uses = 0;
  for (auto _ : state) {
    playOut();
    ++uses;
  }
  state.counters["news_per_use"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(uses);
  state.counters["pooled_objects"] = static_cast<double>(ObjectPool::Instance().PoolTrans()->childCount());
  engine::Engine::Get().Reset();
}
BENCHMARK(BM_PooledEffectReuse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
