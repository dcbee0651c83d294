// Play as a player would, touches only, from a fresh save: start into play, rescue a room's people and
// deliver them at the ambulance, walk into the fire engine's zone and buy an upgrade on its panel, walk
// out again; checked on the main window's own texts, the camera and the save.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameStateMgr.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/Target.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

class UpgradeThroughTouches : public e2e::PlayThroughTouches {
 protected:
  // The finger goes down high on the screen: the upgrade panels fill its lower half.
  UpgradeThroughTouches() : PlayThroughTouches(Setup{.from = {540.0f, 1400.0f}}) {}
};

TEST_F(UpgradeThroughTouches, StartRescueDeliverThenBuyAtTheFireEngineAndWalkOut) {
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  // Start-up ran into play with the main window up.
  ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  ASSERT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow"}));
  MainWindow* w = MainWindow::Instance();
  LevelMgr& level = LevelMgr::Instance();
  const std::string total = std::to_string(level.humanList.size());
  EXPECT_EQ(w->txtGold->text(), "0");
  EXPECT_EQ(w->txtHumanNumber->text(), "0/" + total);
  EXPECT_TRUE(w->moveHint().shown()) << "a fresh save shows the drag hint";

  // Into the ground floor, along the corridor into the first room's fire.
  Target* room = level.targetList.at(0).Get();
  FireProxy* fire = room->fire;
  ASSERT_NE(fire, nullptr);
  const size_t people = room->humanList.size();
  Press({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 5.0f));
  Lift({0.0f, 300.0f});
  EXPECT_FALSE(w->moveHint().shown()) << "the first walk ends the hint";
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 2.0f));
  const glm::vec2 towardFire(fire->transform().position().x < Pos().x ? 250.0f : -250.0f, 0.0f);
  Press(towardFire);
  ASSERT_TRUE(Until([&] { return P().fire.Get() == fire; }, 3.0f));
  Lift(towardFire);
  ASSERT_TRUE(Until([&] { return fire->isComplete; }, 5.0f));
  EXPECT_LT(w->imgWaterFill->fillAmount(), 0.8f) << "the gauge shows the water sprayed";
  ASSERT_TRUE(Until([&] { return P().humanList.size() == people && !P().isElevatorMove; }, 10.0f));
  Frames(120);  // the fire's coins land and pay
  const int afterFire = CurrencyMgr::Instance().Gold();
  EXPECT_GT(afterFire, 0);
  EXPECT_EQ(w->txtGold->text(), std::to_string(afterFire));

  // Out and across to the ambulance: the followers are delivered, the gold and the counter move.
  Swipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  Frames(20);
  ASSERT_TRUE(WalkOnGround({1.25f, 0.0f, -5.6f}, [] { return P().humanList.empty(); }, 8.0f));
  EXPECT_FALSE(w->itemViewRoot->gameObject().activeSelf()) << "the ambulance offers nothing";
  EXPECT_FALSE(w->singleBtnRoot->gameObject().activeSelf());
  ASSERT_TRUE(Until([&] { return level.curSaveNumber == static_cast<int>(people); }, 6.0f));
  const int delivered = CurrencyMgr::Instance().Gold();
  EXPECT_EQ(delivered, afterFire + 100 * static_cast<int>(people));
  EXPECT_EQ(w->txtGold->text(), std::to_string(delivered));
  EXPECT_EQ(w->txtHumanNumber->text(), std::to_string(people) + "/" + total);

  // Into the fire engine's zone: its list opens, the camera comes close, the tank refills.
  const glm::vec3 fireEngineZone(-2.75f, 0.0f, -7.4f);
  ASSERT_TRUE(WalkOnGround(fireEngineZone, [&] { return w->itemViewRoot->gameObject().activeSelf(); }, 8.0f))
      << "at " << Pos().x << ", " << Pos().z;
  const float waterAtEntry = P().curWater;
  Frames(40);
  EXPECT_TRUE(P().isAddWater);
  EXPECT_GT(P().curWater, waterAtEntry) << "the refill runs while standing there";
  EXPECT_NEAR(P().camera->transform().localPosition().z, PlayerMgr::kUpgradeCameraPosition.z, 0.05f)
      << "the close view of the station";
  EXPECT_NEAR(P().camera->fieldOfView(), PlayerMgr::kUpgradeCameraFov, 0.5f);
  ASSERT_EQ(w->itemViewList.size(), 3u);
  DataItemView& equip = *w->itemViewList[0];
  EXPECT_EQ(equip.txtCost->text(), "$100");
  ASSERT_TRUE(equip.btnData->interactable()) << "it can afford the first level";

  Tap(Centre(equip.btnData));
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), delivered - 100);
  EXPECT_EQ(w->txtGold->text(), std::to_string(delivered - 100));
  EXPECT_EQ(FireEngineMgr::Instance().GetCurData().equipDataInfo->DataLevel(), 1);
  EXPECT_EQ(equip.txtValue->text(), "lv.2");
  EXPECT_EQ(LocalSave::GetInt("EquipData0", 0), 1) << "saved at once";
  EXPECT_TRUE(P().isAddWater) << "the tap did not walk the firefighter out";

  // Walking out closes the list and swings the camera back.
  ASSERT_TRUE(WalkOnGround({0.0f, 0.0f, -4.0f}, [] { return !P().isAddWater; }, 6.0f));
  Frames(30);
  EXPECT_FALSE(w->itemViewRoot->gameObject().activeSelf());
  const glm::vec3 back = P().trSquareCamera->localPosition();
  EXPECT_NEAR(glm::length(P().camera->transform().localPosition() - back), 0.0f, 0.05f);
}

}  // namespace
