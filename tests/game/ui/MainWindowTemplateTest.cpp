// A main window template that lacks its controls: every missing path is named, and play goes on.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/core/StartUp.h"
#include "game/economy/CurrencyMgr.h"
#include "game/ui/MainWindow.h"
#include "tests/game/ui/WindowTestFixture.h"

using engine::LogLevel;

// Prefs are reset before StartUp::Run, so the managers it starts read no gold or levels left by an
// earlier test. Just the gold and station parts are started; each test then writes its own
// template and opens the window itself.
class MainWindowTemplate : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::Prefs::Reset();
    StartUp::Run(StartUp::Gold | StartUp::Stations);
    engine::RegisterComponent<MainWindow>("MainWindow");
  }
};

TEST_F(MainWindowTemplate, AnEmptyTemplateNamesEveryMissingControlAndStillOpens) {
  WriteWindow("MainWindow", R"("group": 2)");
  engine::LogCapture log;
  WindowMgr::Instance().OpenWindow<MainWindow>();
  MainWindow* window = MainWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->hasOpen);
  // The path must appear in quotes in an Error line, so a general complaint about a bad template
  // would not pass.
  for (const char* path : {"imgCtrl", "Root/Gold/txtGold", "Root/BtnLevelUpPanel/petUpgrade", "Root/SingleBtn/petUpgrade",
                           "Root/Gold/imgCoin", "Root/imgWaterFillBg/hon"}) {
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("MainWindow: the template has no '") + path + "'")) << path;
  }
  // Everything play calls goes on without the controls.
  log.Clear();
  // With the log cleared, the error checked below has to come from these calls and not from
  // opening the window.
  CurrencyMgr::Instance().SetGold(40);
  window->ShowLevelUpButton(AreaType::FireEngine);
  EXPECT_TRUE(log.Has(LogLevel::Error, "MainWindow: the upgrade list has no entry 0"));
  window->ShowLevelUpButton(AreaType::Elevator);
  window->ShowReward(RewardItemType::Diamond);
  window->CreateCoinEffect({10, 10, 0}, 5);
  window->ChangeWaterFill(0.5f);
  window->ShowRed(true);
  window->CloseLevelUpButton();
  // Thirty frames give whatever these calls started time to run against the missing controls.
  Frames(30);
  EXPECT_TRUE(window->hasOpen);
}
