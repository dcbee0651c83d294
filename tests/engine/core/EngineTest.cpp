// The frame loop: the order of one frame's phases, the clock it keeps and how focus pauses it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/platform/HeadlessPlatform.h"
#include "tests/engine/core/CoreFixture.h"

namespace core_test {
namespace {

using engine::SceneObject;
using Lines = std::vector<std::string>;

// Drives the engine one frame at a time and checks what happens in which order. Small
// implementations of the router, physics and renderer interfaces write to the same journal as the
// probe components, so one list shows how engine phases and component hooks interleave. A headless
// platform supplies the frame time, pointer input, focus changes and graphics loss; each takes
// effect in the following RunFrame. The fixture resets the engine and empties the journal around
// each test, since both are shared by the whole process.
struct NotingRouter : engine::PointerRouter {
  void Route(const engine::PointerInput&) override { Note("pointer"); }
};
// One entry per step, so the number of "physics" lines is the number of fixed steps in the frame.
struct NotingPhysics : engine::PhysicsStepper {
  void Step(float) override { Note("physics"); }
};
struct NotingRenderer : engine::FrameRenderer {
  void Render() override { Note("render"); }
};

// The two notes show that the routine runs up to its first wait inside Start, then continues after
// the Updates of the next frame.
engine::Routine OneFrameLater() {
  Note("routine.begin");
  co_await engine::WaitFrame{};
  Note("routine.resume");
}

using EngineTest = CoreTest;

TEST_F(EngineTest, OneFrameRunsItsPhasesInTheLoopOrder) {
  engine::HeadlessPlatform platform({1080, 1920}, 0.02f);
  NotingRouter router;
  NotingPhysics physics;
  NotingRenderer renderer;
  engine::Engine& e = engine::Engine::Get();
  e.SetPlatform(&platform);
  e.SetPointerRouter(&router);
  e.SetPhysics(&physics);
  e.SetRenderer(&renderer);

  SceneObject* host = SceneObject::Create("Host");
  SceneObject* doomed = SceneObject::Create("Doomed");
  AddProbe(doomed, "d");
  Probe* p = AddProbe(host, "p");
  // A first frame gets the Start calls of both probes out of the way; Take then discards what was
  // noted so far.
  e.RunFrame();
  Take(true);

  // Starts a routine, a tween of zero length and a destruction in the middle of Update, so the
  // journal shows when each takes effect within that same frame.
  p->action = [&](Probe& self, std::string_view hook) {
    if (hook != "Update") return;
    self.action = nullptr;
    engine::Routines::Start(OneFrameLater(), &self);
    engine::Tween::Create(&self, 0.0f, nullptr, nullptr).OnComplete([] { Note("tween.complete"); });
    SceneObject::Destroy(doomed);
  };
  // Awake and OnEnable run at once, while Start waits for the frame and comes after the fixed
  // steps. That is why "fresh" has no FixedUpdate in the first list but has one in the second.
  AddProbe(host, "fresh");
  platform.PointerDown({10.0f, 10.0f});
  e.RunFrame();
  // The destroyed object still gets its LateUpdate; its OnDisable and OnDestroy follow, before
  // rendering. The tween completes between the Updates and the LateUpdates.
  EXPECT_EQ(Take(true), (Lines{"fresh.Awake", "fresh.OnEnable", "pointer", "d.FixedUpdate", "p.FixedUpdate",
                               "physics", "fresh.Start", "d.Update", "p.Update", "routine.begin", "fresh.Update",
                               "tween.complete", "d.LateUpdate", "p.LateUpdate", "fresh.LateUpdate", "d.OnDisable",
                               "d.OnDestroy", "render"}));
  e.RunFrame();
  EXPECT_EQ(Take(true), (Lines{"p.FixedUpdate", "fresh.FixedUpdate", "physics", "p.Update", "fresh.Update",
                               "routine.resume", "p.LateUpdate", "fresh.LateUpdate", "render"}));
}

TEST_F(EngineTest, FixedStepsSeeTheFixedDeltaAndLongFramesAreClamped) {
  SceneObject* host = SceneObject::Create("Host");
  std::vector<float> fixedDeltas, frameDeltas;
  // The same deltaTime() is read in both hooks: it must give the fixed step in one and the frame's
  // time in the other.
  AddProbe(host, "p", [&](Probe&, std::string_view hook) {
    if (hook == "FixedUpdate") fixedDeltas.push_back(engine::Time::deltaTime());
    if (hook == "Update") frameDeltas.push_back(engine::Time::deltaTime());
  });
  Frame(0.02f);  // Start
  fixedDeltas.clear();
  frameDeltas.clear();

  Frame(5.0f);  // a hitch: counted as 1/3 s
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f);
  ASSERT_EQ(frameDeltas.size(), 1u);
  EXPECT_FLOAT_EQ(frameDeltas[0], 1.0f / 3.0f);
  // 1/3 s holds 16 whole steps of 0.02 s, with a remainder of about 0.013 s too short for another.
  // Unclamped, 5 s would need 250.
  EXPECT_EQ(fixedDeltas.size(), 16u);
  for (float d : fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
}

TEST_F(EngineTest, LosingFocusPausesTheGameClockAndRegainingItRestoresTheScale) {
  engine::HeadlessPlatform platform({1080, 1920}, 0.1f);
  engine::Engine::Get().SetPlatform(&platform);
  engine::Time::SetTimeScale(0.5f);
  engine::Engine::Get().RunFrame();
  EXPECT_NEAR(engine::Time::time(), 0.05f, 1e-6f);

  platform.SetFocus(false);
  engine::Engine::Get().RunFrame();
  engine::Engine::Get().RunFrame();
  EXPECT_NEAR(engine::Time::time(), 0.05f, 1e-6f);
  // Three frames of 0.1 s count here, two of them paused; game time stays at the 0.05 s of the
  // first frame.
  EXPECT_NEAR(engine::Time::unscaledTime(), 0.3f, 1e-6f);

  platform.SetFocus(true);
  engine::Engine::Get().RunFrame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  // The frame after focus returns adds 0.1 * 0.5 = 0.05, so the scale in force before the pause
  // applies again, not 1.
  EXPECT_NEAR(engine::Time::time(), 0.1f, 1e-6f);
}

// Hears the application pause and resume, and what the clock said when it did.
class PauseListener : public engine::Component {
 public:
  // Pairs of the paused flag and the time scale read inside the call.
  std::vector<std::pair<bool, float>> heard;
  void OnApplicationPause(bool paused) override { heard.emplace_back(paused, engine::Time::timeScale()); }
};

TEST_F(EngineTest, FocusLossAndGainReachEveryEnabledComponentOnceWithTheClockAlreadySet) {
  engine::HeadlessPlatform platform({1080, 1920}, 0.1f);
  engine::Engine::Get().SetPlatform(&platform);
  auto* root = engine::SceneObject::Create("Root");
  auto* awake = root->AddComponent<PauseListener>();
  auto* child = engine::SceneObject::Create("Child", &root->transform())->AddComponent<PauseListener>();
  auto* hidden = engine::SceneObject::Create("Hidden")->AddComponent<PauseListener>();
  hidden->gameObject().SetActive(false);
  engine::Engine::Get().RunFrame();

  platform.SetFocus(false);
  engine::Engine::Get().RunFrame();
  platform.SetFocus(false);  // a second loss while paused is not news
  engine::Engine::Get().RunFrame();
  platform.SetFocus(true);
  engine::Engine::Get().RunFrame();

  // A scale of 0 on pause and 1 on resume means the clock was changed before the components were
  // told.
  const std::vector<std::pair<bool, float>> expected{{true, 0.0f}, {false, 1.0f}};
  EXPECT_EQ(awake->heard, expected);
  EXPECT_EQ(child->heard, expected);
  EXPECT_TRUE(hidden->heard.empty()) << "an inactive object hears nothing";
}

}  // namespace

// Writes down what the frame loop asks of the renderer, in order.
class RecordingRenderer : public engine::FrameRenderer {
 public:
  // One letter per call, so order and count are checked with a single string comparison.
  std::string calls;
  void Render() override { calls += 'R'; }
  void ContextLost() override { calls += 'L'; }
  void ContextRestored() override { calls += 'B'; }
};

TEST_F(EngineTest, ALostContextIsDroppedOnceNotDrawnOnAndRebuiltBeforeTheNextFrameDrawsWhenItComesBack) {
  engine::HeadlessPlatform platform({1080, 1920}, 0.1f);
  RecordingRenderer renderer;
  engine::Engine::Get().SetPlatform(&platform);
  engine::Engine::Get().SetRenderer(&renderer);
  // Each step: what the platform reports before the frame (lost, restored), and the calls it makes.
  const struct {
    // The rows build on each other, as platform and engine carry over. A second loss while lost
    // makes no call, a restore with nothing lost just draws, and a loss and restore before the
    // same frame give both calls and then a draw.
    bool lose, restore;
    const char* calls;
  } steps[] = {
      {false, false, "R"}, {true, false, "L"}, {true, false, ""},   {false, false, ""},
      {false, true, "BR"}, {false, true, "R"}, {true, true, "LBR"}, {false, false, "R"},
  };
  for (const auto& step : steps) {
    renderer.calls.clear();
    // Loss goes first, so a row with both flags means a context that went and came back between
    // two frames.
    if (step.lose) platform.LoseGraphics();
    if (step.restore) platform.RestoreGraphics();
    engine::Engine::Get().RunFrame();
    EXPECT_EQ(renderer.calls, step.calls) << "lose " << step.lose << ", restore " << step.restore;
  }
  // Eight frames of 0.1 s, including the three in which nothing was drawn.
  EXPECT_NEAR(engine::Time::time(), 0.8f, 1e-5f) << "the game plays on while nothing is drawn";
  engine::Engine::Get().SetRenderer(nullptr);
}

}  // namespace core_test
