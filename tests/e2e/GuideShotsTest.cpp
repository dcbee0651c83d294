// Pictures of the guide as the player sees it, at the four screen sizes, for looking at by eye: the drag
// hint with the pointer on the ground, the swipe up at the front, the pointer along the corridor, the
// swipe down to leave with the pointer at the screen's edge, the ride and the step off. Runs only when
// BRIGADE_SHOTS_DIR names a folder; touches go through the UI event system as a finger's would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameComponents.h"
#include "game/economy/BaseDataInfo.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Target.h"
#include "game/ui/MainWindow.h"
#include "helpers/GlDriverLeaks.h"
#include "tests/e2e/PlayThroughTouches.h"
#include "tests/helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class GuideShots : public ::testing::Test, protected e2e::Play {
 protected:
  glm::vec2 Centre() const {
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.7f};
  }
  void Touch(engine::PointerPhase phase, glm::vec2 at) { events_.Route({phase, at, 0}); }
  void Stroke(glm::vec2 by, int frames) {
    Touch(engine::PointerPhase::Down, Centre());
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      Touch(engine::PointerPhase::Drag, Centre() + by * (static_cast<float>(i) / static_cast<float>(frames)));
      Frames(1);
    }
    Touch(engine::PointerPhase::Up, Centre() + by);
    Frames(1);
  }
  template <class F>
  bool WalkOnGround(glm::vec3 to, F arrived, float seconds) {
    Touch(engine::PointerPhase::Down, Centre());
    Frames(1);
    bool done = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !(done = arrived()); ++i) {
      if (i % 6 == 0) Touch(engine::PointerPhase::Drag, Centre() + SteerToward(to));
      Frames(1);
    }
    Touch(engine::PointerPhase::Up, Centre() + SteerToward(to));
    Frames(1);
    return done;
  }
  template <class F>
  bool WalkCorridor(float x, F done, float seconds) {
    const glm::vec2 by(x < Pos().x ? 250.0f : -250.0f, 0.0f);
    Touch(engine::PointerPhase::Down, Centre());
    Frames(1);
    Touch(engine::PointerPhase::Drag, Centre() + by);
    const bool ok = Until(done, seconds);
    Touch(engine::PointerPhase::Up, Centre() + by);
    Frames(1);
    return ok;
  }
  void Shot(engine::Renderer& renderer, const std::string& name, glm::ivec2 size) {
    EXPECT_TRUE(engine::RenderScreenshot(renderer, 1, dir_ / fmt::format("{}-{}x{}.png", name, size.x, size.y))) << name;
  }
  void Pictures(glm::ivec2 size);

  engine::UIEventSystem events_;
  fs::path dir_;
};

void GuideShots::Pictures(glm::ivec2 size) {
  testing_support::TempFolder save;
  engine::Prefs::Use(engine::PrefsStore::Open(save.path()));
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  auto platform = engine::SdlPlatform::CreateOffscreen(size);
  if (!platform) GTEST_SKIP() << "no GL context (SDL offscreen driver)";
  e.SetPlatform(platform.get());
  e.SetPointerRouter(&events_);
  auto renderer = engine::Renderer::Create();
  ASSERT_TRUE(renderer);
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(40);
  MainWindow* w = MainWindow::Instance();
  ASSERT_NE(w, nullptr);
  Shot(*renderer, "hint-walk", size);
  // The free car taken, as its pad offers: the pointer moves on to the fires.
  UpgradeRecordOf(DataType::WateringCar)->Unlock();

  // To the front beside the left-hand fire: the swipe up.
  FireProxy* fire = nullptr;
  for (auto& f : L().fireList) {
    if (f->transform().position().y < 2.0f && f->transform().position().x < 0.0f) fire = &*f;
  }
  ASSERT_NE(fire, nullptr);
  const float x = fire->transform().position().x;
  ASSERT_TRUE(WalkOnGround({x, 0.0f, -13.8f}, [] { return Pos().z < -13.6f; }, 8.0f));
  Frames(50);
  Shot(*renderer, "hint-go-in", size);
  Stroke({0.0f, 300.0f}, 15);
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building && !P().isElevatorMove; }, 4.0f));
  // Off the fire a little, so the pointer shows the way along the corridor.
  ASSERT_TRUE(WalkCorridor(x + 2.5f, [&] { return Pos().x > x + 2.0f; }, 3.0f));
  Frames(40);
  Shot(*renderer, "pointer-corridor", size);
  P().curWater = P().maxWater;  // what the look above may have sprayed
  ASSERT_TRUE(WalkCorridor(x, [&] { return P().fire.Get() == fire; }, 4.0f));
  ASSERT_TRUE(Until([&] { return fire->isComplete; }, 10.0f)) << Pos().x << " fire at " << x << " water " << P().curWater;
  ASSERT_TRUE(Until([&] { return !P().humanList.empty() && !P().isElevatorMove; }, 8.0f));
  // Full line or not, with the people home next: the pointer at the edge, toward the SAFE pad behind.
  P().maxHumanNumber = static_cast<int32_t>(P().humanList.size());
  Frames(40);
  Shot(*renderer, "hint-leave", size);
  // Once the swipe down is known, the pointer speaks instead: at the screen's edge, toward the SAFE pad behind.
  MoveHint::Learn(Gesture::Leave);
  Frames(20);
  EXPECT_TRUE(w->goalPointer().shown() && w->goalPointer().atEdge());
  Shot(*renderer, "pointer-edge", size);
  Stroke({0.0f, -300.0f}, 15);
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 4.0f));
  Frames(40);
  Shot(*renderer, "pointer-ground", size);

  // The elevator bought and floor 1 done with: onto the platform, the ride, the step off.
  for (auto& f : L().fireList) {
    if (f->transform().position().y < 2.0f) f->isComplete = true;
  }
  for (auto& room : L().targetList) {
    if (room->transform().position().y < 2.0f) room->isHumanSaved = true;
  }
  CurrencyMgr::Instance().AddGold(10000);
  UpgradeRecordOf(DataType::Elevator)->Unlock();
  ASSERT_TRUE(WalkOnGround({1.25f, 0.0f, -5.6f}, [] { return P().humanList.empty(); }, 8.0f));
  ASSERT_TRUE(WalkOnGround({0.0f, 0.0f, -6.0f}, [] { return std::abs(Pos().x) < 0.3f; }, 6.0f));
  ASSERT_TRUE(WalkOnGround({0.0f, 0.0f, -16.0f}, [] { return P().state == PlayerState::Elevator; }, 8.0f));
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 4.0f));
  Frames(40);
  Shot(*renderer, "hint-ride", size);
  Stroke({0.0f, 300.0f}, 3);
  ASSERT_TRUE(Until([] { return P().curFloor == 2 && !P().isElevatorMove; }, 5.0f));
  Frames(40);
  Shot(*renderer, "hint-step-off", size);

  e.Reset();
  e.SetRenderer(nullptr);
  renderer.reset();
  e.SetPointerRouter(nullptr);
  e.SetPlatform(nullptr);
  engine::Prefs::Reset();
}

TEST_F(GuideShots, EachHintAndThePointerAtTheFourSizes) {
  const char* dir = std::getenv("BRIGADE_SHOTS_DIR");
  if (dir == nullptr) GTEST_SKIP() << "set BRIGADE_SHOTS_DIR to a folder to take the pictures";
  dir_ = dir;
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(720, 1280), glm::ivec2(1080, 2400), glm::ivec2(1536, 2048)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Pictures(size);
  }
}

}  // namespace
