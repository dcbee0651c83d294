// What firefighting and rescue cost a frame: spraying a fire with a full line of eight followers while a
// refill sends drops flying, on the game's own fire, person and drop templates, headless (no renderer).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "AllocationCounter.h"
#include "CallTimes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "game/GameComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/StartUp.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/ObjectPool.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/WaterProxy.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFollowers = 8;

struct Rescue {
  engine::HeadlessPlatform platform{{1080, 1920}, 1.0f / 60.0f};
  FireProxy* fire = nullptr;

  // What runs, by bit: spraying, a full line walking behind the pacing firefighter, a refill with drops.
  // 0 is the baseline: the same scene standing still with an empty line.
  enum : int { kSpray = 1, kLine = 2, kRefill = 4, kAll = 7 };
  int work = 0;

  explicit Rescue(int what) : work(what) {
    engine::Log::SetEchoToStderr(false);
    engine::Prefs::Reset();  // in memory: the frames measured here write nothing
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    RegisterGameComponents();
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPlatform(&platform);
    e.SetPhysics(&engine::PhysicsWorld::Get());
    engine::SceneObject::Create("Launch")->AddComponent<CoDelegator>();
    StartUp::Run(StartUp::Pool | StartUp::Gold);

    engine::SceneObject* player = engine::SceneObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0.0f, 0.4f, -16.5f});
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.6f);
    player->AddComponent<engine::RigidBody>()->SetKinematic(true);
    PlayerMgr& p = PlayerMgr::Instance();
    p.trPlayer = &player->transform();
    p.trCharacter = &engine::SceneObject::Create("Character", &player->transform())->transform();
    p.state = PlayerState::Building;
    p.maxHumanNumber = kFollowers;
    p.maxWater = 1.0e9f;  // the refill never fills it up
    p.curWater = 5.0f;
    p.humanList.clear();
    p.fire = nullptr;
    p.isAddWater = false;

    if (auto prefab = LocalAssetMgr::Instance().Load_Prefab("Level/Fire")) {
      engine::SceneObject* o = prefab->Instantiate();
      o->transform().SetPosition({-3.0f, 0.4f, -17.0f});
      fire = o->GetComponentInChildren<FireProxy>();
    }
    if (work & kLine) {
      auto person = LocalAssetMgr::Instance().Load_Prefab("Level/Person_1");
      for (int i = 0; i < kFollowers; ++i) {
        engine::SceneObject* o = person ? person->Instantiate() : engine::SceneObject::Create("Person");
        o->transform().SetPosition({1.0f + static_cast<float>(i), 0.4f, -17.5f});
        Human* h = o->GetComponent<Human>();
        if (h == nullptr) h = o->AddComponent<Human>();
        p.SaveHuman(h);
      }
    }
    if (work & kSpray) p.AddFire(fire);
    if (work & kRefill) p.ChangeAddWaterState(true);
    for (int i = 0; i < 120; ++i) Step();  // out of the room, the pool's drops made
  }
  ~Rescue() {
    PlayerMgr::Instance().humanList.clear();
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetPlatform(nullptr);
    engine::Prefs::Reset();
  }

  // The firefighter paces the corridor; the fire is kept burning and short of its next coin.
  void Step() {
    PlayerMgr& p = PlayerMgr::Instance();
    if (work != 0) {
      const float x = 2.0f * std::sin(static_cast<float>(engine::Time::time()));
      p.trPlayer->SetPosition({x, 0.4f, -16.5f});
      if (fire) {
        fire->fireProgress = 1.0f;
        fire->goldProgress = 0.0f;
      }
    }
    p.Extinguishing();
    p.AddWater();
    p.UpdateHuman();
    engine::Engine::Get().RunFrame();
  }
};

const char* Label(int work) {
  switch (work) {
    case 0: return "baseline: idle, no line";
    case Rescue::kSpray: return "spraying only";
    case Rescue::kLine: return "8 followers only";
    case Rescue::kRefill: return "refill only";
    default: return "spraying, 8 followers, refill";
  }
}

// The water and rescue work of one frame: Extinguishing, AddWater and eight followers' ticks.
void BM_RescueGameCode(benchmark::State& state) {
  Rescue scene(static_cast<int>(state.range(0)));
  PlayerMgr& p = PlayerMgr::Instance();
  bench::CallTimes times;
  uint64_t frames = 0, allocs = 0;
  for (auto _ : state) {
    const uint64_t before = bench::AllocationCount();
    times.Time([&] {
      p.Extinguishing();
      p.AddWater();
      p.UpdateHuman();
    });
    allocs += bench::AllocationCount() - before;
    state.PauseTiming();
    engine::Engine::Get().RunFrame();  // the engine's part of the frame: drops in flight, tweens, physics
    state.ResumeTiming();
    ++frames;
  }
  times.Report(state);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0.0;
  state.counters["followers"] = static_cast<double>(p.humanList.size());
  state.SetLabel(Label(scene.work));
}
BENCHMARK(BM_RescueGameCode)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

// The whole headless frame with the same scene, drops and all, against the idle baseline.
void BM_RescueFrame(benchmark::State& state) {
  Rescue scene(static_cast<int>(state.range(0)));
  int drops = 0;
  uint64_t frames = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    scene.Step();
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(bench::AllocationCount() - before) / frames : 0.0;
  engine::Transform* pool = ObjectPool::Instance().PoolTrans();
  for (int i = 0; pool && i < pool->childCount(); ++i) drops += pool->GetChild(i)->gameObject().activeSelf();
  state.counters["drops_in_flight"] = drops;
  state.SetLabel(Label(scene.work));
}
BENCHMARK(BM_RescueFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
