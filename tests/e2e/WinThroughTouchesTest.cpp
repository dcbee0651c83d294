// Winning a level played through touches only, on the real start scene and the game's own templates: a
// save with every person of the first layout saved but the first room's, that room's fire put out, its
// people led to the ambulance, the won level's window, its next button and the second layout; then the
// shop, the daily sign-in and the settings opened from their buttons and closed both ways.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/data/LocalSave.h"
#include "game/data/SoundMgr.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Target.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MetaButtons.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

class WinThroughTouches : public e2e::PlayThroughTouches {
 protected:
  void SetUp() override {
    engine::AudioDevice::UseSilent();
    PlayThroughTouches::SetUp();
  }
  // Every person of the first layout's rooms but the first (or all of them) is written into the save as
  // already saved.
  static void SaveAllButTheFirstRoom(size_t fromRoom = 1) {
    auto layout = engine::Resources::LoadTemplate("Prefab/Level/Level_1");
    ASSERT_TRUE(layout);
    engine::SceneObject* survey = layout->Instantiate();
    const std::vector<Target*> rooms = survey->GetComponentsInChildren<Target>();
    ASSERT_GT(rooms.size(), 1u);
    for (size_t r = fromRoom; r < rooms.size(); ++r) {
      for (size_t i = 0; i < rooms[r]->humanList.size(); ++i) {
        LocalSave::SetInt("Human_" + std::to_string(r) + "_" + std::to_string(i), 1);
      }
    }
    engine::Engine::Get().Reset();
  }
  // Opens a window from its main-window button and closes it by its close button, then again by a tap
  // on the dimmed area beside the panel.
  void OpenAndCloseBothWays(engine::Button* opener, const char* name, engine::Button* (*closer)()) {
    for (int way = 0; way < 2; ++way) {
      Tap(Centre(opener));
      Frames(30);
      ASSERT_TRUE(WindowMgr::Instance().IsOpen(name)) << name;
      if (way == 0) {
        Tap(Centre(closer()));
      } else {
        Tap({40.0f, 40.0f});
      }
      Frames(30);
      EXPECT_FALSE(WindowMgr::Instance().IsOpen(name)) << name << (way == 0 ? " by its close button" : " by the empty area");
    }
  }
};

TEST_F(WinThroughTouches, TheLastRescueWinsNextBuildsTheSecondLayoutAndTheMetaWindowsOpenAndClose) {
  SaveAllButTheFirstRoom();
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  ASSERT_EQ(L().Level(), 1);
  Target* room = L().targetList.at(0).Get();
  FireProxy* fire = room->fire;
  ASSERT_NE(fire, nullptr);
  const size_t people = room->humanList.size();
  const std::string total = std::to_string(L().humanList.size());
  ASSERT_EQ(L().GetLeftNumber(), std::to_string(L().humanList.size() - people) + "/" + total)
      << "one delivery from the win";

  // Into the ground floor, along the corridor into the fire; it burns out and the door is kicked open.
  ASSERT_TRUE(GoIn());
  ASSERT_TRUE(PutOut(*fire));
  ASSERT_TRUE(Until([&] { return P().humanList.size() == people && !P().isElevatorMove; }, 10.0f));

  // Out and to the ambulance: the last delivery wins the level.
  Press({0.0f, -300.0f});
  Lift({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  Frames(20);
  ASSERT_TRUE(WalkOnGround({1.25f, 0.0f, -5.6f}, [] { return P().humanList.empty(); }, 8.0f));
  ASSERT_TRUE(Until([] { return WindowMgr::Instance().IsOpen("GameOverWindow"); }, 6.0f));
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2) << "the won level is counted in the save at once";
  SoundMgr& sound = *SoundMgr::Live();
  ASSERT_TRUE(Until([&] { return sound.ducked(); }, 2.0f)) << "the music ducks under the win sting";
  EXPECT_LT(sound.bgSource->volume(), 0.5f);
  Frames(120);  // the pay has counted up
  EXPECT_FALSE(sound.ducked()) << "and comes back once it has rung out";
  EXPECT_FLOAT_EQ(sound.bgSource->volume(), 1.0f);

  Tap(Centre(GameOverWindow::Instance()->btnNext));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("GameOverWindow"));
  ASSERT_NE(L().goLevel.Get(), nullptr);
  EXPECT_EQ(L().goLevel->name(), "Level_2") << "the next layout is built";
  EXPECT_EQ(L().Level(), 2);
  EXPECT_EQ(L().GetLeftNumber(), "0/" + std::to_string(L().humanList.size()));
  EXPECT_LT(glm::distance(Pos(), glm::vec3(0.0f, 0.0f, -8.0f)), 0.05f) << "back at the start spot";
  Frames(30);

  MetaButtons* bar = MainWindow::Instance()->gameObject().GetComponentInChildren<MetaButtons>(true);
  ASSERT_NE(bar, nullptr);
  OpenAndCloseBothWays(bar->btnShop, "ShopWindow", [] { return ShopWindow::Instance()->btnClose; });
  OpenAndCloseBothWays(bar->btnSign, "SignWindow", [] { return SignWindow::Instance()->btnClose; });
  OpenAndCloseBothWays(bar->btnSettings, "SettingWindow", [] { return SettingWindow::Instance()->btnClose; });
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);

  // The window loses focus and the process is killed there: the file already holds everything.
  const int gold = LocalSave::GetInt("Gold", -1);
  platform_.SetFocus(false);
  Frames(1);
  EXPECT_TRUE(WindowMgr::Instance().IsOpen("PauseWindow"));
  std::unique_ptr<engine::PrefsStore> survivor = engine::PrefsStore::Open(save_.path());
  ASSERT_TRUE(survivor);
  EXPECT_EQ(survivor->GetInt("Level", 0), 2);
  EXPECT_EQ(survivor->GetInt("Gold", -1), gold);
  EXPECT_EQ(survivor->GetInt("LevelGold", -1), LocalSave::GetInt("LevelGold", -2));
}

// The firefighter walked into the fire engine's zone while the last people walked to the ambulance: the
// panel and its close-up are up when the last one arrives. The won level's window waits until the panel
// has closed and the camera is back on the square's pose, then opens alone.
TEST_F(WinThroughTouches, TheWonLevelsWindowOpensOnlyOnceTheStationsPanelHasClosedAndTheCameraIsBack) {
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  MainWindow* window = MainWindow::Instance();
  ASSERT_TRUE(WalkOnGround({-3.7f, 0.0f, -6.55f}, [&] { return window->itemViewRoot->gameObject().activeSelf(); }, 8.0f));
  Frames(40);  // the close-up has swung in
  engine::Camera* camera = P().camera.Get();
  engine::Transform* square = P().trSquareCamera.Get();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(square, nullptr);
  const auto atSquarePose = [&] {
    const float fov = square->gameObject().GetComponent<engine::Camera>()->fieldOfView();
    return glm::distance(camera->transform().localPosition(), square->localPosition()) < 1e-3f &&
           std::abs(camera->fieldOfView() - fov) < 1e-3f;
  };
  ASSERT_FALSE(atSquarePose()) << "the fire engine is shown up close";

  // The last deliveries land.
  while (L().curSaveNumber + 1 < static_cast<int32_t>(L().humanList.size())) L().SavePeople();
  L().SavePeople();
  ASSERT_TRUE(L().IsWon());
  bool sawBoth = false;
  ASSERT_TRUE(Until([&] {
    const bool over = WindowMgr::Instance().IsOpen("GameOverWindow");
    if (over && (window->itemViewRoot->gameObject().activeSelf() || !atSquarePose())) sawBoth = true;
    return over;
  }, 2.0f));
  EXPECT_FALSE(sawBoth) << "the window opened over the panel or the close-up";
  EXPECT_FALSE(window->itemViewRoot->gameObject().activeSelf());
  EXPECT_TRUE(atSquarePose());

  Frames(120);
  Tap(Centre(GameOverWindow::Instance()->btnNext));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("GameOverWindow"));
  EXPECT_EQ(L().Level(), 2);
  EXPECT_FALSE(window->IsLevelUpShown()) << "back at the start spot, no station's panel";
}

// The game stopped while the last people of a level followed: the start finds everyone freed, so the
// level is won there, and its window shows once play begins (the switch into play closes the windows
// opened before it, which left a won level with nothing to do and no way on).
TEST_F(WinThroughTouches, ARestartWithEveryoneFreedShowsTheWonLevelsWindowAndNextGoesOn) {
  SaveAllButTheFirstRoom(0);
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("GameOverWindow"));
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);
  Frames(120);
  Tap(Centre(GameOverWindow::Instance()->btnNext));
  EXPECT_FALSE(WindowMgr::Instance().IsOpen("GameOverWindow"));
  ASSERT_NE(L().goLevel.Get(), nullptr);
  EXPECT_EQ(L().goLevel->name(), "Level_2");
  EXPECT_EQ(L().GetLeftNumber(), "0/" + std::to_string(L().humanList.size()));
}

// The same restart with the last follower still carried: start-up pays them and wins the level. That
// level's start was reported by the run that played it, so the only start left is the next level's,
// reported once, by the next button.
TEST_F(WinThroughTouches, ALevelWonAtStartUpReportsTheNextLevelsStartOnce) {
  SaveAllButTheFirstRoom(0);
  LocalSave::SetInt("PeopleNumber", 1);
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  ASSERT_TRUE(WindowMgr::Instance().IsOpen("GameOverWindow"));
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 100) << "the follower is paid";
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
  EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 0) << "level 2 is not being played yet";
  Frames(120);
  Tap(Centre(GameOverWindow::Instance()->btnNext));
  ASSERT_EQ(L().Level(), 2);
  EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), 1) << "one play of level 2, one start";
}

}  // namespace
