// Windows played through touches on the real start scene: the empty area closes, the panel does not.
#include <gtest/gtest.h>

#include "engine/resources/SceneLoader.h"
#include "game/core/GameStateMgr.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

class WindowTouchTest : public e2e::PlayThroughTouches {
 protected:
  WindowTouchTest() : PlayThroughTouches(Setup{.screen = {720, 1280}, .saveOnFile = false}) {}
  void SetUp() override {
    PlayThroughTouches::SetUp();
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(1);
    // Start-up leaves the loading screen up (it covers every touch) until the main state exists.
    GameStateMgr::Instance().SwitchState(GameState::None);
  }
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
