// Particle emission, ageing, one-shot and looping cycles, stopping, children and the live registry.
#include "engine/particles/ParticleEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleComponents.h"

namespace engine {
namespace {

// Plays particle effects through real engine frames and checks counts, state flags and single
// particles. Each test starts from a reset engine, builds effects with MakeEffect, whose callback
// overrides quiet defaults, then calls Play and moves time on with RunFor or single RunFrame
// calls. Emission, ageing and expiry happen in those frames, while state flags, and counts after
// Clear or an immediate Stop, are checked straight after the call. The engine, its world and the
// list of live effects are shared by the whole process, so the fixture resets the engine before
// and after each test.
class ParticleEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    // A fixed seed makes random draws repeat from run to run.
    Random::Seed(7);
    RegisterParticleComponents();
  }
  void TearDown() override { Engine::Get().Reset(); }

  // An effect configured while its object is hidden, so play on awake sees the final settings.
  ParticleEffect* MakeEffect(const std::function<void(ParticleEffect&)>& configure, Transform* parent = nullptr) {
    SceneObject* o = SceneObject::Create("Effect", parent);
    o->SetActive(false);
    auto* e = o->AddComponent<ParticleEffect>();
    // Quiet defaults: nothing plays or emits unless a test asks for it, and a ten-second life
    // outlasts the short runs, so a count of live particles equals the number emitted. They are
    // set before configure so that a test can override them.
    e->playOnAwake = false;
    e->rateOverTime = 0.0f;
    e->SetStartLifetime(10.0f);
    configure(*e);
    // Showing the object is what sets off play on awake, so this has to follow configure.
    o->SetActive(true);
    return e;
  }

  static void RunFor(float seconds, float dt = 1.0f / 60.0f) {
    // The small slack keeps rounding in the summed time from adding a frame. Frames are whole, so
    // a run may overshoot: 2 seconds at 0.3 takes 7 frames, or 2.1 seconds.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Engine::Get().RunFrame(dt);
  }
};

struct EmissionCase {
  std::string name;
  float rate;
  std::vector<ParticleBurst> bursts;
  int expected;
};

// Counts do not depend on the frame time: the cycle emits rate x duration plus its bursts.
TEST_F(ParticleEffectTest, OneCycleEmitsRateTimesDurationPlusBurstsAtAnyFrameRate) {
  // Each cycle lasts one second, so the third case expects 20 x 1 + 3 = 23. A burst must come
  // before the end of the cycle; one at exactly 1.0 is left out.
  const std::vector<EmissionCase> cases = {
      {"rate only", 10.0f, {}, 10},
      {"bursts only", 0.0f, {{0.0f, 5}, {0.5f, 7}}, 12},
      {"rate and a burst", 20.0f, {{0.25f, 3}}, 23},
      {"burst at the cycle end does not fire", 0.0f, {{1.0f, 9}}, 0},
  };
  for (const auto& c : cases) {
    // A step of 0.3 does not divide the cycle: the fourth frame runs from 0.9 to 1.2 and must emit
    // only up to 1.0. Emitting for the whole frame would give 12 particles at rate 10 where 10 are
    // due.
    for (float dt : {1.0f / 60.0f, 1.0f / 7.0f, 0.3f}) {
      SCOPED_TRACE(c.name + " at dt " + std::to_string(dt));
      // Removes the effect of the previous pass, since the fixture's own reset runs only once per
      // test.
      Engine::Get().Reset();
      ParticleEffect* e = MakeEffect([&](ParticleEffect& p) {
        p.SetDuration(1.0f);
        p.SetLooping(false);
        p.rateOverTime = c.rate;
        p.bursts = c.bursts;
      });
      e->Play();
      // Long enough for the cycle to end, yet well short of the ten-second lifetime, so nothing
      // emitted has expired when it is counted.
      RunFor(2.0f, dt);
      EXPECT_EQ(e->particleCount(), c.expected);
      EXPECT_FALSE(e->isEmitting());
    }
  }
}

TEST_F(ParticleEffectTest, ParticlesExpireAfterTheirLifetimeAndThenTheOneShotEnds) {
  ParticleEffect* e = MakeEffect([](ParticleEffect& p) {
    p.SetDuration(0.2f);
    p.SetLooping(false);
    p.SetStartLifetime(0.5f);
    p.bursts = {{0.0f, 5}};
  });
  e->Play();
  // At 0.45 the 0.2 second cycle is over but the particles, which live 0.5, remain. The next 0.1
  // takes them past their lifetime.
  RunFor(0.45f);
  EXPECT_EQ(e->particleCount(), 5);
  EXPECT_TRUE(e->isPlaying()) << "a one-shot plays until its last particle is gone";
  RunFor(0.1f);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isPlaying());
  EXPECT_FALSE(e->isAlive());
}

TEST_F(ParticleEffectTest, EachParticleKeepsItsEmissionNumberWhileOthersExpire) {
  ParticleEffect* e = MakeEffect([](ParticleEffect& p) {
    p.SetDuration(1.0f);
    p.SetLooping(false);
    p.SetStartLifetime(0.5f);
    p.bursts = {{0.0f, 3}, {0.3f, 3}};
  });
  e->Play();
  // Both bursts are alive at 0.4. At 0.6 the first, emitted at 0, has passed its 0.5 second life,
  // while the second, emitted at 0.3, lasts until 0.8.
  RunFor(0.4f);
  ASSERT_EQ(e->particleCount(), 6);
  RunFor(0.2f);  // the first three are gone; the last three were moved into their places
  std::vector<uint32_t> serials;
  for (const Particle& p : e->particles()) serials.push_back(p.serial);
  // Removal reorders the storage, so only the set of numbers is compared. Numbering starts at 0,
  // which makes 3, 4 and 5 the second burst.
  std::sort(serials.begin(), serials.end());
  EXPECT_EQ(serials, (std::vector<uint32_t>{3, 4, 5}));
}

TEST_F(ParticleEffectTest, LoopingRepeatsItsBurstsEveryCycleWhileAOneShotFiresOnce) {
  auto make = [&](bool looping) {
    return MakeEffect([looping](ParticleEffect& p) {
      p.SetDuration(0.5f);
      p.SetLooping(looping);
      p.bursts = {{0.0f, 4}};
    });
  };
  ParticleEffect* loop = make(true);
  ParticleEffect* once = make(false);
  loop->Play();
  once->Play();
  // Four bursts of 4 make 16, as none expires within the default ten seconds. The extra 0.1 keeps
  // the burst at 1.5 clear of rounding.
  RunFor(1.6f);  // cycles start at 0, 0.5, 1.0 and 1.5
  EXPECT_EQ(loop->particleCount(), 16);
  EXPECT_TRUE(loop->isEmitting());
  EXPECT_EQ(once->particleCount(), 4);
  EXPECT_FALSE(once->isEmitting());
  // Emission ended at 0.5, but its four particles are still alive and keep the one-shot playing.
  EXPECT_TRUE(once->isPlaying());
}

TEST_F(ParticleEffectTest, StopEndsEmissionAndLetsEmittedParticlesFinish) {
  ParticleEffect* e = MakeEffect([](ParticleEffect& p) {
    p.SetDuration(1.0f);
    p.rateOverTime = 100.0f;
    p.SetStartLifetime(0.5f);
  });
  e->Play();
  // About 30 particles at 100 per second, none of them yet 0.5 seconds old.
  RunFor(0.3f);
  const int emitted = e->particleCount();
  ASSERT_GT(emitted, 20);
  e->Stop();
  // A stopped effect no longer counts as playing even while its particles live on; isAlive is the
  // call that still sees them.
  EXPECT_FALSE(e->isPlaying());
  EXPECT_TRUE(e->isAlive());
  // The oldest particles are now about 0.4 seconds old, so some must remain. After the next 0.45
  // even the youngest has outlived 0.5.
  RunFor(0.1f);
  EXPECT_GT(e->particleCount(), 0);
  EXPECT_LE(e->particleCount(), emitted) << "nothing new after Stop";
  RunFor(0.45f);
  EXPECT_EQ(e->particleCount(), 0);
  EXPECT_FALSE(e->isAlive());

  e->Play();
  RunFor(0.2f);
  ASSERT_GT(e->particleCount(), 0);
  // The first argument includes child effects; the second, when false, removes the particles
  // instead of letting them finish.
  e->Stop(true, false);
  EXPECT_EQ(e->particleCount(), 0) << "stopping without letting them finish removes them at once";
}

TEST_F(ParticleEffectTest, PlayStopAndClearReachChildEffectsOnlyWithChildren) {
  ParticleEffect* parent = MakeEffect([](ParticleEffect& p) { p.rateOverTime = 50.0f; });
  ParticleEffect* child = MakeEffect([](ParticleEffect& p) { p.rateOverTime = 50.0f; }, &parent->transform());
  child->gameObject().SetActive(false);  // hidden children are still part of the effect

  // Passing false keeps the call to this effect alone. Without an argument, Play, Stop and isAlive
  // take in the children too.
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  parent->Stop(false);
  // Showing the child does not start it, because MakeEffect turned play on awake off; the next
  // Play has to reach it through the parent.
  child->gameObject().SetActive(true);

  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  RunFor(0.2f);
  EXPECT_GT(child->particleCount(), 0);

  // Stops and empties the parent only. Asked about itself it is no longer alive, but asked with
  // its children it still is.
  parent->Stop(false, false);
  EXPECT_FALSE(parent->isAlive(false));
  EXPECT_TRUE(parent->isAlive()) << "the child still plays";
  parent->Play();
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  // Stop reached the child but left its particles to finish; Clear is what removes them.
  EXPECT_GT(child->particleCount(), 0);
  parent->Clear();
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_EQ(parent->particleCount(), 0);
}

TEST_F(ParticleEffectTest, PlayOnAwakeStartsTheEffectEachTimeItsObjectIsShown) {
  ParticleEffect* awake = MakeEffect([](ParticleEffect& p) { p.playOnAwake = true; });
  ParticleEffect* manual = MakeEffect([](ParticleEffect&) {});
  EXPECT_TRUE(awake->isPlaying());
  EXPECT_FALSE(manual->isPlaying());

  // Stopped first, so that playing afterwards can only come from the object being shown again.
  awake->Stop();
  awake->gameObject().SetActive(false);
  awake->gameObject().SetActive(true);
  EXPECT_TRUE(awake->isPlaying());
}

TEST_F(ParticleEffectTest, ParticlesAreInWorldSpaceAndFollowTheObjectOnlyInLocalSimulation) {
  auto make = [&](ParticleSpace space) {
    ParticleEffect* e = MakeEffect([space](ParticleEffect& p) {
      p.simulationSpace = space;
      p.shape = ParticleShape::Point;
      p.startSpeed = 0.0f;
      p.bursts = {{0.0f, 1}};
    });
    // Placed before Play, so the particle is born at x = 5. With a point shape and no speed it has
    // no motion of its own, and any later change comes from the object.
    e->transform().SetPosition({5.0f, 0.0f, 0.0f});
    e->Play();
    return e;
  };
  ParticleEffect* local = make(ParticleSpace::Local);
  ParticleEffect* world = make(ParticleSpace::World);
  RunFor(0.05f);
  ASSERT_EQ(local->particleCount(), 1);
  ASSERT_EQ(world->particleCount(), 1);
  // Positions read from outside are in world space even under local simulation: 5 here, not the
  // offset of 0 from the object.
  EXPECT_NEAR(local->particles()[0].position.x, 5.0f, 1e-5f);
  EXPECT_NEAR(world->particles()[0].position.x, 5.0f, 1e-5f);

  local->transform().SetPosition({0.0f, 2.0f, 0.0f});
  world->transform().SetPosition({0.0f, 2.0f, 0.0f});
  RunFor(0.05f);
  // The local particle went along to (0, 2), while the world one stayed where it was emitted.
  EXPECT_NEAR(local->particles()[0].position.x, 0.0f, 1e-5f);
  EXPECT_NEAR(local->particles()[0].position.y, 2.0f, 1e-5f);
  EXPECT_NEAR(world->particles()[0].position.x, 5.0f, 1e-5f);
}

TEST_F(ParticleEffectTest, GravitySizeAndColourChangeOverEachParticlesLife) {
  ParticleEffect* e = MakeEffect([](ParticleEffect& p) {
    p.SetDuration(1.0f);
    p.SetLooping(false);
    p.SetStartLifetime(1.0f);
    p.shape = ParticleShape::Point;
    p.startSpeed = 0.0f;
    p.startSize = 2.0f;
    p.sizeOverLifetime = {1.0f, 0.0f};
    p.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    p.endColor = {1.0f, 0.0f, 0.0f, 0.0f};
    p.gravityModifier = 1.0f;
    p.simulationSpace = ParticleSpace::World;
    p.bursts = {{0.0f, 1}};
  });
  e->Play();
  Engine::Get().RunFrame(0.01f);  // emitted at age 0
  // Five steps of 0.1 bring the particle to half of its one-second life. Size is then 2 x 0.5 = 1,
  // and green and alpha are halfway from 1 to 0.
  for (int i = 0; i < 5; ++i) Engine::Get().RunFrame(0.1f);
  ASSERT_EQ(e->particleCount(), 1);
  const Particle& p = e->particles()[0];
  EXPECT_NEAR(p.age, 0.5f, 1e-4f);
  EXPECT_NEAR(p.size, 1.0f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_LT(p.velocity.y, -4.0f) << "half a second of full gravity";
  // Half a second of free fall is about 1.2 units at 9.8; the looser bound leaves room for error
  // from the coarse steps.
  EXPECT_LT(p.position.y, -1.0f);
}

TEST_F(ParticleEffectTest, CapacityCapsEmissionAndTheStorageNeverMoves) {
  ParticleEffect* e = MakeEffect([](ParticleEffect& p) {
    p.maxParticles = 50;
    // Unlimited, this rate and lifetime would keep about 300 particles alive, so the cap of 50 is
    // what holds the count down.
    p.rateOverTime = 1000.0f;
    p.SetStartLifetime(0.3f);
  });
  e->Play();
  Engine::Get().RunFrame(1.0f / 60.0f);
  // Taken after the first frame and compared after each later one. The 120 frames span about six
  // lifetimes, so particles expire and are replaced many times without the array being
  // reallocated.
  const Particle* storage = e->particles().data();
  for (int i = 0; i < 120; ++i) {
    Engine::Get().RunFrame(1.0f / 60.0f);
    ASSERT_LE(e->particleCount(), 50);
    ASSERT_EQ(e->particles().data(), storage) << "frame " << i;
  }
  EXPECT_EQ(e->particleCount(), 50);
}

TEST_F(ParticleEffectTest, AllListsEnabledEffectsOnActiveObjectsOnly) {
  ParticleEffect* a = MakeEffect([](ParticleEffect&) {});
  ParticleEffect* b = MakeEffect([](ParticleEffect&) {});
  auto listed = [](ParticleEffect* e) {
    const auto& all = ParticleEffect::All();
    return std::find(all.begin(), all.end(), e) != all.end();
  };
  EXPECT_TRUE(listed(a));
  EXPECT_TRUE(listed(b));
  // Two separate ways off the list: a hidden object and a disabled component.
  a->gameObject().SetActive(false);
  b->SetEnabled(false);
  EXPECT_TRUE(ParticleEffect::All().empty());
  a->gameObject().SetActive(true);
  EXPECT_TRUE(listed(a));
  SceneObject::Destroy(&a->gameObject());
  // The list is checked a frame after Destroy, not at the call itself. The other effect is still
  // disabled, so the list should be empty.
  Engine::Get().RunFrame(0.01f);
  EXPECT_TRUE(ParticleEffect::All().empty());

  MakeEffect([](ParticleEffect&) {});
  World::Get().Clear();  // no hooks run: the effect must still leave the list
  EXPECT_TRUE(ParticleEffect::All().empty());
}

// The game never clears its world: effects still in it are destroyed with it after main returns.
TEST_F(ParticleEffectTest, EffectsStillInTheWorldAtProcessExitLeaveCleanly) {
  // This style runs the test binary again for the child process instead of continuing from a plain
  // fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit skips TearDown, so no reset removes the effect first and it is still in the world
  // when static objects are destroyed. A crash during that teardown would show as something other
  // than exit code 0.
  EXPECT_EXIT(
      {
        MakeEffect([](ParticleEffect&) {});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ParticleEffectTest, TemplatesAuthorEveryFieldAndRejectBadValues) {
  std::string error;
  auto t = Template::Parse(R"({"name": "Fx", "components": [{"type": "ParticleEffect",
      "duration": 2, "looping": false, "startLifetime": 0.75, "rateOverTime": 3,
      "bursts": [{"time": 0.5, "count": 6}], "shape": "Box", "boxSize": [1, 2, 3],
      "startSpeed": 4, "startSize": 0.5, "sizeOverLifetime": [1, 0], "startColor": "#FF000080",
      "endColor": "#00FF0000", "gravityModifier": 0.25, "simulationSpace": "World",
      "playOnAwake": false, "maxParticles": 12, "material": "Materials/Particles/Gold"}]})",
                           "fx.json", &error);
  ASSERT_TRUE(t) << error;
  auto* e = t->Instantiate()->GetComponent<ParticleEffect>();
  EXPECT_FLOAT_EQ(e->duration(), 2.0f);
  EXPECT_FALSE(e->looping());
  EXPECT_FLOAT_EQ(e->startLifetime(), 0.75f);
  ASSERT_EQ(e->bursts.size(), 1u);
  EXPECT_EQ(e->bursts[0].count, 6);
  EXPECT_EQ(e->shape, ParticleShape::Box);
  EXPECT_EQ(e->boxSize, glm::vec3(1, 2, 3));
  // The last two digits of the colour are alpha: hex 80 is 128 of 255.
  EXPECT_FLOAT_EQ(e->startColor.a, 128.0f / 255.0f);
  EXPECT_EQ(e->simulationSpace, ParticleSpace::World);
  EXPECT_FALSE(e->isPlaying());
  EXPECT_EQ(e->maxParticles, 12);
  EXPECT_EQ(e->material, "Materials/Particles/Gold");

  // In order: an unknown shape name, a burst without a count, a negative burst time, a capacity
  // beyond the limit, and a number where a name belongs.
  for (const char* bad : {R"("shape": "Ring")", R"("bursts": [{"time": 0}])", R"("bursts": [{"time": -1, "count": 2}])",
                          R"("maxParticles": 100000000)", R"("simulationSpace": 1)"}) {
    // Each fragment is the only field in its template, so a rejection can come only from it.
    const std::string text = std::string(R"({"components": [{"type": "ParticleEffect", )") + bad + "}]}";
    EXPECT_FALSE(Template::Parse(text, "bad.json", &error)) << bad;
    // The message has to name the component, so that an author can find the bad entry.
    EXPECT_NE(error.find("ParticleEffect"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
