// One-shot effects through the pool: placement, return after duration plus lifetime, and the shipped effects.
#include "game/data/ParticleMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIRect.h"
#include "game/GameComponents.h"
#include "game/data/ObjectPool.h"
#include "game/data/RecycleParticle.h"

using engine::SceneObject;

namespace {

const std::filesystem::path kAssets = BRIGADE_ASSETS_DIR;
const std::filesystem::path kPoolFixtures = kAssets.parent_path() / "tests" / "fixtures" / "pool";
// One step at 60 frames a second; the waits below are counted in these steps.
constexpr float kFrame = 1.0f / 60.0f;

// Uses the fixture effects, whose short, known times make the return to the pool predictable. The
// manager takes its objects from the shared pool, so the pool is emptied and given a new root for
// each test.
class ParticleMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    RegisterGameComponents();
    engine::Resources::SetRoot(kPoolFixtures);
    pool.poolDic.clear();
    pool.GODic.clear();
    pool.Init();
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  static size_t WorldObjectCount() {
    size_t n = 0;
    // A lambda cannot call itself by name, so it receives itself as the first argument and walks
    // down through the children.
    auto count = [&](auto& self, const SceneObject& o) -> void {
      ++n;
      for (const auto& c : o.children()) self(self, *c);
    };
    for (const auto& r : engine::World::Get().sceneRoots()) count(count, *r);
    // Objects that survive scene loads hang under a separate list of roots, so both lists are
    // needed for a full count.
    for (const auto& r : engine::World::Get().keptAliveRoots()) count(count, *r);
    return n;
  }

  ObjectPool& pool = ObjectPool::Instance();
  ParticleMgr& mgr = ParticleMgr::Instance();
};

TEST_F(ParticleMgrTest, NoneCreatesNothing) {
  // Counted after SetUp, so the pool root is part of the number and only objects made by the two
  // calls could change it.
  const size_t before = WorldObjectCount();
  EXPECT_EQ(mgr.CreateParticle(ParticleType::None, glm::vec3(1.0f)), nullptr);
  EXPECT_EQ(mgr.CreateParticle(ParticleType::None, pool.PoolTrans(), glm::vec3(1.0f)), nullptr);
  EXPECT_EQ(WorldObjectCount(), before);
  EXPECT_TRUE(pool.GODic.empty());
}

// The fixture effect lasts 1 s and its particles 0.5 s.
TEST_F(ParticleMgrTest, AnEffectGoesBackToThePoolOneAndAHalfSecondsOfGameTimeLater) {
  SceneObject* fx = mgr.CreateParticle(ParticleType::FX_Gold, {1.0f, 2.0f, 3.0f});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name(), "FX_Gold(Clone)");
  EXPECT_EQ(fx->transform().parent(), pool.PoolTrans());
  EXPECT_EQ(fx->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  ASSERT_NE(fx->GetComponent<RecycleParticle>(), nullptr);
  auto* effect = fx->GetComponent<engine::ParticleEffect>();
  EXPECT_TRUE(effect->isPlaying());

  // Taken before the first frame, so the wait is measured from the creation of the effect.
  const double created = engine::Time::timeAsDouble();
  engine::Engine::Get().RunFrame(kFrame);
  // The burst belongs to the first frame after placement. Had the effect started before it was
  // moved, its particles would have left from the wrong spot.
  EXPECT_EQ(effect->particleCount(), 8) << "the burst leaves from where the effect was put";
  // Runs until one frame short of 1.5 s and checks after each step that the effect is still out.
  // The two frames that follow allow for rounding in the summed frame times.
  while (engine::Time::timeAsDouble() - created < 1.5 - kFrame) {
    engine::Engine::Get().RunFrame(kFrame);
    ASSERT_TRUE(fx->activeSelf()) << "returned early, at " << engine::Time::timeAsDouble() - created << " s";
  }
  engine::Engine::Get().RunFrame(kFrame);
  engine::Engine::Get().RunFrame(kFrame);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->transform().parent(), pool.PoolTrans());
  ASSERT_EQ(pool.poolDic["FX_Gold(Clone)"].size(), 1u);

  // Taken again it plays again, with the recycler it already has.
  SceneObject* again = mgr.CreateParticle(ParticleType::FX_Gold, glm::vec3(0.0f));
  // The returned object is reused, not cloned again, and has to start playing once more although
  // it had finished.
  EXPECT_EQ(again, fx);
  EXPECT_TRUE(effect->isPlaying());
  std::vector<RecycleParticle*> recyclers;
  fx->GetComponents(recyclers);
  // A second recycler on the same object would return it to the pool twice.
  EXPECT_EQ(recyclers.size(), 1u);
}

TEST_F(ParticleMgrTest, TheTimeScaleStretchesTheWaitBeforeTheReturn) {
  engine::Time::SetTimeScale(0.5f);
  SceneObject* fx = mgr.CreateParticle(ParticleType::FX_Gold, glm::vec3(0.0f));
  for (int i = 0; i < 150; ++i) engine::Engine::Get().RunFrame(kFrame);  // 2.5 s real, 1.25 s of game time
  EXPECT_TRUE(fx->activeSelf());
  // Together these make 190 frames, about 3.17 s of real time and 1.58 s of game time, which is
  // past the 1.5 s wait.
  for (int i = 0; i < 40; ++i) engine::Engine::Get().RunFrame(kFrame);
  EXPECT_FALSE(fx->activeSelf());
  // The scale is global, so it is put back. The checks above do not abort the test on failure, so
  // this line is still reached.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(ParticleMgrTest, TheParentFormPlacesTheEffectLocallyUnderTheParent) {
  SceneObject* door = SceneObject::Create("Door");
  // With the parent at x = 5, a local (0, 1, 0) must appear at (5, 1, 0) in the world. Treating
  // the position as a world position would leave x at 0.
  door->transform().SetPosition({5.0f, 0.0f, 0.0f});
  SceneObject* fx = mgr.CreateParticle(ParticleType::FX_Gold, &door->transform(), {0.0f, 1.0f, 0.0f});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &door->transform());
  EXPECT_EQ(fx->transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(fx->transform().position(), glm::vec3(5.0f, 1.0f, 0.0f));
}

TEST_F(ParticleMgrTest, TheUIFormPlacesTheEffectAtAnAnchoredPositionInTheElement) {
  SceneObject* panel = SceneObject::Create("Panel");
  auto* rect = panel->AddComponent<engine::UIRect>();
  rect->SetSize({400.0f, 200.0f});
  // The two-component position followed by the rectangle selects the UI form, which gives the
  // effect a rectangle of its own.
  SceneObject* fx = mgr.CreateParticle(ParticleType::FX_Gold, glm::vec2(30.0f, -20.0f), rect);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &panel->transform());
  auto* own = fx->GetComponent<engine::UIRect>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->anchoredPosition(), glm::vec2(30.0f, -20.0f));
  EXPECT_TRUE(fx->GetComponent<engine::ParticleEffect>()->isPlaying());

  // Back from the pool it takes the new place, with the rectangle it already has.
  for (int i = 0; i < 100; ++i) engine::Engine::Get().RunFrame(kFrame);
  ASSERT_FALSE(fx->activeSelf());
  EXPECT_EQ(mgr.CreateParticle(ParticleType::FX_Gold, glm::vec2(-50.0f, 10.0f), rect), fx);
  std::vector<engine::UIRect*> rects;
  fx->GetComponents(rects);
  // Reusing the effect must find the rectangle it was given the first time; adding one per use
  // would leave two here.
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->anchoredPosition(), glm::vec2(-50.0f, 10.0f));
  EXPECT_EQ(fx->transform().parent(), &panel->transform());
}

TEST_F(ParticleMgrTest, AMissingEffectIsLoggedAndGivesNothing) {
  engine::LogCapture log;
  EXPECT_EQ(mgr.CreateParticle(ParticleType::Smoke, glm::vec3(0.0f)), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Failed Load_Prefab from Prefab/Particles/Smoke"));
}

TEST_F(ParticleMgrTest, TheShippedEffectsAreOneShotsThatEmitAndReturnWithTheirMaterials) {
  // Switches from the fixtures to the shipped files. The pool's template cache is still empty at
  // this point, so the effects are loaded from the new root.
  engine::Resources::SetRoot(kAssets);
  engine::LogCapture log;
  for (ParticleType type : {ParticleType::FX_Gold, ParticleType::Smoke}) {
    const std::string name = EnumName(type);
    SceneObject* fx = mgr.CreateParticle(type, glm::vec3(0.0f, 1.0f, -5.0f));
    ASSERT_NE(fx, nullptr) << name;
    auto* effect = fx->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(effect, nullptr) << name;
    // A looping effect would have no end to wait for, so the timed return relies on this.
    EXPECT_FALSE(effect->looping()) << name;
    engine::Engine::Get().RunFrame(kFrame);
    EXPECT_GT(effect->particleCount(), 0) << name;

    // The effect holds its material as a path. The file is checked first as raw JSON and then
    // through the loader that the renderer uses, so a mistake in either step is caught.
    auto material = engine::Resources::LoadJson(effect->material);
    ASSERT_TRUE(material) << name << " names " << effect->material;
    EXPECT_TRUE(material->at("color").is_string());
    EXPECT_EQ(material->at("transparent"), true);
    EXPECT_EQ(material->at("shading"), "unlit");
    auto drawn = engine::Material::Load(effect->material);
    ASSERT_TRUE(drawn) << "the renderer reads " << effect->material;
    EXPECT_TRUE(drawn->transparent());

    // Duration plus particle lifetime, turned into frames, with three spare for rounding. An
    // effect with the fixture's 1 s and 0.5 s would get about 93.
    const int frames = static_cast<int>((effect->duration() + effect->startLifetime()) / kFrame) + 3;
    for (int i = 0; i < frames; ++i) engine::Engine::Get().RunFrame(kFrame);
    EXPECT_FALSE(fx->activeSelf()) << name;
    // A wait that ignored the particle lifetime would hide the object while its last particles
    // were still in view.
    EXPECT_FALSE(effect->isAlive()) << name << " is put away with particles still showing";
  }
  // Checked after both effects have run, so a missing texture or material that merely logged an
  // error also fails the test.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
