// Pictures of a rescue as the player sees it, for looking at by eye: a fire being sprayed, a door being
// kicked, the line of followers on the ground, a refill with drops in flight. Runs only when
// BRIGADE_SHOTS_DIR names a folder; touches go through the UI event system as a finger's would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameComponents.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Target.h"
#include "helpers/GlDriverLeaks.h"
#include "tests/e2e/PlayThroughTouches.h"
#include "tests/helpers/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Its own offscreen GL screen, so not the headless fixture: the touches go straight to the event system.
class RescueShots : public ::testing::Test, protected e2e::Play {
 protected:
  void Touch(engine::PointerPhase phase, glm::vec2 at) { events_.Route({phase, at, 0}); }
  void Press(glm::vec2 by) {
    Touch(engine::PointerPhase::Down, kCentre);
    Frames(1);
    Touch(engine::PointerPhase::Drag, kCentre + by);
    Frames(1);
  }
  void Lift(glm::vec2 by) {
    Touch(engine::PointerPhase::Up, kCentre + by);
    Frames(1);
  }
  // Holds the finger down, steering toward `to` on the ground (a drag up walks toward -z, right toward -x).
  template <class F>
  bool WalkOnGround(glm::vec3 to, F arrived, float seconds) {
    Press(SteerToward(to));
    bool done = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !(done = arrived()); ++i) {
      if (i % 6 == 0) Touch(engine::PointerPhase::Drag, kCentre + SteerToward(to));
      Frames(1);
    }
    Lift(SteerToward(to));
    return done;
  }
  void Shot(engine::Renderer& renderer, const char* name) {
    EXPECT_TRUE(engine::RenderScreenshot(renderer, 1, dir_ / name)) << name;
  }

  static constexpr glm::vec2 kCentre{540.0f, 900.0f};
  engine::UIEventSystem events_;
  fs::path dir_;
};

TEST_F(RescueShots, SprayKickFollowRefill) {
  const char* dir = std::getenv("BRIGADE_SHOTS_DIR");
  if (dir == nullptr) GTEST_SKIP() << "set BRIGADE_SHOTS_DIR to a folder to take the pictures";
  dir_ = dir;
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  testing_support::TempFolder save;
  engine::Prefs::Use(engine::PrefsStore::Open(save.path()));
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  RegisterGameComponents();
  auto platform = engine::SdlPlatform::CreateOffscreen({1080, 1920});
  if (!platform) GTEST_SKIP() << "no GL context (SDL offscreen driver)";
  e.SetPlatform(platform.get());
  e.SetPointerRouter(&events_);
  auto renderer = engine::Renderer::Create();
  ASSERT_TRUE(renderer);

  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  Target* room = LevelMgr::Instance().targetList.at(0).Get();
  FireProxy* fire = room->fire;

  Press({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 5.0f));
  Lift({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 2.0f));
  const glm::vec2 toward(fire->transform().position().x < Pos().x ? 250.0f : -250.0f, 0.0f);
  Press(toward);
  ASSERT_TRUE(Until([&] { return P().fire.Get() == fire; }, 3.0f));
  Lift(toward);
  Frames(80);
  Shot(*renderer, "spray.png");

  ASSERT_TRUE(Until([&] { return fire->isComplete; }, 5.0f));
  Frames(static_cast<int>((0.3f + 0.7f) * 60.0f));  // turned, walked to the door, first kick under way
  Shot(*renderer, "kick.png");
  // The first kick lands: the door leans back under the boot.
  ASSERT_TRUE(Until([&] { return std::abs(room->door->parent()->localEulerAngles().x) > 1.0f; }, 3.0f));
  Frames(3);
  Shot(*renderer, "kick_hit.png");
  ASSERT_TRUE(Until([&] { return !room->door->gameObject().activeSelf(); }, 5.0f));
  Frames(8);
  Shot(*renderer, "kick_burst.png");  // the third kick has just burst the door off its frame
  Frames(30);
  Shot(*renderer, "kick_fallen.png");
  ASSERT_TRUE(Until([&] { return !P().isElevatorMove && !P().humanList.empty(); }, 8.0f));
  Frames(30);
  Shot(*renderer, "joined.png");  // the panel above the figure counts the line

  Touch(engine::PointerPhase::Down, kCentre);
  Frames(1);
  Touch(engine::PointerPhase::Drag, kCentre + glm::vec2(0.0f, -300.0f));
  Frames(1);
  Lift({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  const glm::vec3 ambulance(1.25f, 0.0f, -5.6f);
  WalkOnGround(ambulance, [] { return Pos().z > -10.5f; }, 4.0f);
  Shot(*renderer, "followers.png");
  WalkOnGround(ambulance, [] { return P().humanList.empty(); }, 6.0f);
  Frames(120);

  const glm::vec3 engineZone(-3.7f, 0.0f, -6.55f);
  WalkOnGround(engineZone, [] { return P().isAddWater; }, 6.0f);
  Frames(24);
  Shot(*renderer, "refill.png");

  e.Reset();
  e.SetRenderer(nullptr);
  renderer.reset();
  e.SetPointerRouter(nullptr);
  e.SetPlatform(nullptr);
  engine::Prefs::Reset();
}

}  // namespace
