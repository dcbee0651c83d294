// Windows played through touches on the real start scene: the empty area closes, the panel does not.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/UIEventSystem.h"
#include "game/GameComponents.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

class WindowTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPlatform(&platform_);
    e.SetPointerRouter(&events_);
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    RegisterGameComponents();
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(1);
    // Start-up leaves the loading screen up (it covers every touch) until the main state exists.
    GameStateMgr::Instance().SwitchState(GameState::None);
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Engine::Get().SetPointerRouter(nullptr);
    engine::Engine::Get().SetPlatform(nullptr);
  }
  void Tap(glm::vec2 at) {
    platform_.PointerDown(at);
    Frames(1);
    platform_.PointerUp(at);
    Frames(1);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame();
  }

  engine::HeadlessPlatform platform_{{720, 1280}};
  engine::UIEventSystem events_;
};

TEST_F(WindowTouchTest, TappingBesideThePausePanelClosesItAndOnItDoesNot) {
  WindowMgr::Instance().OpenWindow<PauseWindow>();
  Frames(30);
  PauseWindow* pause = PauseWindow::Instance();
  ASSERT_TRUE(pause->hasOpen);

  Tap({360, 800});  // the panel's title, above its buttons
  Frames(30);
  EXPECT_TRUE(pause->hasOpen) << "a tap on the panel's content keeps it open";

  Tap({60, 1200});  // the dimmed area near the top-left corner
  EXPECT_FALSE(pause->hasOpen);
  Frames(30);
  EXPECT_FALSE(pause->gameObject().activeSelf()) << "hidden once its close animation is done";
}

}  // namespace
