// Cost of one physics step in a busy level (200 static colliders, 20 triggers, 10 walking bodies),
// the heap blocks a steady step takes (goal: none), and the cost of a box cast in that level.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsAllocations.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include "AllocationCounter.h"

namespace {

using engine::SceneObject;

constexpr float kStep = 0.02f;
constexpr float kCircle = 1.5f;  // radius each body walks around its cell centre
constexpr float kSpeed = 3.0f;

// Counts trigger callbacks without allocating, as a game component would.
struct ZoneCounter : engine::Component {
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
  int enters = 0, exits = 0;
};

SceneObject* Box(glm::vec3 pos, glm::vec3 size, bool trigger = false) {
  auto* o = SceneObject::Create("Box");
  o->transform().SetPosition(pos);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return o;
}

// A street of 4 x 4 cells: a block at every cell corner, ten figures walking circles in ten cells,
// and trigger zones on their paths so overlaps start and end every lap.
struct Level {
  std::vector<engine::RigidBody*> walkers;
  std::vector<glm::vec3> centres;
  std::vector<ZoneCounter*> zones;

  Level() {
    engine::Engine::Get().Reset();
    Box({0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});  // the ground
    for (int i = 0; i < 199; ++i) Box({-38.0f + 4.0f * (i % 20), 0.5f, -18.0f + 4.0f * (i / 20)}, glm::vec3(1.0f));
    for (int i = 0; i < 10; ++i) {
      glm::vec3 centre(-36.0f + 8.0f * i, 0.0f, -16.0f + 4.0f * (i % 5));
      centres.push_back(centre);
      auto* o = SceneObject::Create("Walker");
      o->transform().SetPosition(centre + glm::vec3(kCircle, 0.0f, 0.0f));
      auto* capsule = o->AddComponent<engine::CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.6f);
      capsule->SetCenter({0.0f, 0.8f, 0.0f});
      auto* body = o->AddComponent<engine::RigidBody>();
      body->SetFreezeRotation(glm::bvec3(true));
      walkers.push_back(body);
      // Two zones on each circle, a quarter lap apart.
      for (float angle : {0.8f, 2.4f}) {
        glm::vec3 at = centre + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * kCircle + glm::vec3(0, 1, 0);
        zones.push_back(Box(at, glm::vec3(0.8f, 2.0f, 0.8f), true)->AddComponent<ZoneCounter>());
      }
    }
  }
  ~Level() { engine::Engine::Get().Reset(); }

  // What each walker's FixedUpdate does: head along its circle at walking speed.
  void Drive() {
    for (size_t i = 0; i < walkers.size(); ++i) {
      glm::vec3 out = walkers[i]->transform().position() - centres[i];
      out.y = 0.0f;
      const float r = std::max(glm::length(out), 1e-3f);
      glm::vec3 tangent = glm::vec3(-out.z, 0.0f, out.x) / r;
      glm::vec3 pull = -out / r * (r - kCircle);  // stay on the circle
      glm::vec3 v = tangent * kSpeed + pull * 2.0f;
      walkers[i]->SetVelocity({v.x, walkers[i]->velocity().y, v.z});
    }
  }

  void Step() {
    Drive();
    engine::PhysicsWorld::Get().Step(kStep);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::PhysicsAllocations::StartCounting();
  Level level;
  for (int i = 0; i < 1000; ++i) level.Step();  // several laps: every pair and pool has been met

  const uint64_t news = bench::AllocationCount();
  const uint64_t bullet = engine::PhysicsAllocations::count();
  int64_t steps = 0;
  for (auto _ : state) {
    level.Step();
    ++steps;
  }
  // Read before anything below allocates.
  const double newsPerStep = static_cast<double>(bench::AllocationCount() - news) / static_cast<double>(steps);
  const double bulletPerStep = static_cast<double>(engine::PhysicsAllocations::count() - bullet) / static_cast<double>(steps);
  int enters = 0;
  for (auto* z : level.zones) enters += z->enters;
  state.counters["news_per_step"] = newsPerStep;
  state.counters["bullet_allocs_per_step"] = bulletPerStep;
  state.counters["colliders"] = engine::PhysicsWorld::Get().collisionObjectCount();
  state.counters["trigger_enters"] = enters;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A box cast ahead of one walker in the same level (it brings Bullet up to date first).
void BM_BoxCast(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  Level level;
  for (int i = 0; i < 200; ++i) level.Step();
  engine::RaycastHit hits[8];
  const uint64_t news = bench::AllocationCount();
  int64_t casts = 0;
  for (auto _ : state) {
    int n = engine::Physics::BoxCast({-36.0f, 0.5f, -18.0f}, glm::vec3(0.25f), {1.0f, 0.0f, 0.0f}, hits, 8, 20.0f,
                                     engine::Physics::kAllLayers);
    benchmark::DoNotOptimize(n);
    ++casts;
  }
  const double newsPerCast = static_cast<double>(bench::AllocationCount() - news) / static_cast<double>(casts);
  state.counters["news_per_cast"] = newsPerCast;
}
BENCHMARK(BM_BoxCast)->Unit(benchmark::kMicrosecond);

// What every query pays first: checking 230 colliders' transforms against Bullet's copy.
void BM_SyncWithScene(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 200; ++i) level.Step();
  for (auto _ : state) engine::PhysicsWorld::Get().Sync();
}
BENCHMARK(BM_SyncWithScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
