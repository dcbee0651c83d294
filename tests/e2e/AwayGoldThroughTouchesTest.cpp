// Back after a break, as a player comes back: the game ran with the watering car at work, stopped, and
// starts again an hour later on the calendar clock; the welcome-back window shows what the car earned
// meanwhile, a touch on its button collects it into the save, and a stop before or after that touch
// pays it once.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/core/ISingleton.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ShownGold.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/ui/AnimText.h"
#include "game/ui/WelcomeBackWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/e2e/PlayThroughTouches.h"
#include "tests/helpers/KilledCopy.h"

namespace {

namespace fs = std::filesystem;

class AwayGoldThroughTouches : public e2e::PlayThroughTouches {
 protected:
  void TearDown() override {
    engine::Clock::SetOverride(std::nullopt);
    PlayThroughTouches::TearDown();
  }

  // The game comes up on the save in `folder` at `now`, as a new process would.
  void Start(const fs::path& folder, const engine::DateTime& now) {
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    ISingleton::RenewAll();
    AnalyticsManager::Shutdown();
    SDKBundle::ForgetSettings();
    engine::Prefs::Reset();
    engine::Prefs::Use(engine::PrefsStore::Open(folder));
    e.SetPhysics(&engine::PhysicsWorld::Get());
    e.SetPlatform(&platform_);
    e.SetPointerRouter(&events_);
    engine::Clock::SetOverride(now);
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(3);
  }
  static std::vector<std::string> Open() { return WindowMgr::Instance().openList; }
  // The window's amount once it has counted up.
  static std::string Shown() {
    WelcomeBackWindow* w = WelcomeBackWindow::Instance();
    if (w == nullptr || w->txtGold == nullptr) return "no window";
    Until([w] { return !w->txtGold->counting() && w->txtGold->targetValue != 0; }, 3.0f);
    return w->txtGold->text();
  }
  void Collect() {
    WelcomeBackWindow* w = WelcomeBackWindow::Instance();
    ASSERT_NE(w, nullptr);
    Tap(Centre(w->btnCollect));
    Until([] { return !WindowMgr::Instance().IsOpen("WelcomeBackWindow"); }, 2.0f);
  }
};

TEST_F(AwayGoldThroughTouches, AnHourAwayIsShownCollectedByATouchAndPaidOnceWhereverTheGameStops) {
  LocalSave::SetInt("WateringCarData0", 1);  // the car is bought: 10 gold every 30 s
  Start(save_.path(), engine::DateTime(2027, 1, 2, 9, 0, 0));
  EXPECT_EQ(Open(), std::vector<std::string>{"MainWindow"}) << "nothing was earned away before the first start";
  // Twenty minutes on, the car pays in play: the game was seen running then.
  engine::Clock::SetOverride(engine::DateTime(2027, 1, 2, 9, 20, 0));
  const int32_t before = CurrencyMgr::Instance().Gold();
  Frames(31 * 60);
  ASSERT_GT(CurrencyMgr::Instance().Gold(), before);
  const int32_t played = LocalSave::GetInt("Gold", 0);

  const engine::DateTime back(2027, 1, 2, 10, 20, 0);
  Start(save_.path(), back);
  EXPECT_EQ(Open(), (std::vector<std::string>{"MainWindow", "WelcomeBackWindow"}));
  EXPECT_EQ(Shown(), "+1200") << "an hour of the car's income, from when it last paid";
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), played) << "owed until collected";
  testing_support::TempFolder shown, collected;
  testing_support::CopyAsKilled(save_.path(), shown.path());
  const int64_t sent = MainWindowHooks::coinsSent();
  Collect();
  EXPECT_EQ(Open(), std::vector<std::string>{"MainWindow"});
  EXPECT_EQ(MainWindowHooks::coinsSent() - sent, WelcomeBackWindow::kCollectCoins) << "the gold flies to the counter";
  EXPECT_LT(ShownGold::Instance().Value(), played + 1200) << "the counter counts up as the coins land";
  Until([] { return !ShownGold::Instance().Flying(); }, 3.0f);
  EXPECT_EQ(ShownGold::Instance().Value(), played + 1200);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), played + 1200);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), played + 1200);
  EXPECT_EQ(LocalSave::GetInt("AwayGold", -1), 0);
  testing_support::CopyAsKilled(save_.path(), collected.path());

  // Stopped with the window open: it is shown again with the same gold, collected once.
  Start(shown.path(), back);
  EXPECT_EQ(Shown(), "+1200");
  Collect();
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), played + 1200);
  // Stopped once collected: nothing more to show.
  Start(collected.path(), back);
  EXPECT_EQ(Open(), std::vector<std::string>{"MainWindow"});
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), played + 1200);
}

}  // namespace
