// Standing in each station's zone on the real start scene: the panel it opens, the camera, the refill
// and the hand-over; leaving closes the panel and swings the camera back unless a move owns it.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyMgr.h"
#include "game/gameplay/CheckAreaProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "tests/game/ui/PlayScreenFixture.h"

namespace {

// Moves the firefighter into and out of trigger zones, or calls the panel window and zone handler
// directly, and watches which panel shows and where the camera ends up. The base SetUp must run
// first, because it provides the window and scene that the helpers use; the starting position is
// then kept as the place outside the zones. Moves are followed by half a second of frames, in
// which the trigger fires and the camera finishes its swing.
class StationZone : public testing_support::PlayScreenTest {
 protected:
  static PlayerMgr& P() { return PlayerMgr::Instance(); }
  void SetUp() override {
    PlayScreenTest::SetUp();
    ASSERT_NE(P().trPlayer, nullptr);
    ASSERT_NE(P().camera, nullptr);
    home_ = P().trPlayer->position();
  }
  // Puts the firefighter in the zone; its trigger fires on the next physics steps.
  void StandIn(const char* zone) {
    engine::SceneObject* go = engine::World::Get().FindObjectByName(zone);
    // A fatal check here leaves only this helper; the calling test carries on.
    ASSERT_NE(go, nullptr) << zone;
    P().trPlayer->SetPosition(go->transform().position());
    Seconds(0.5f);
  }
  void GoHome() {
    P().trPlayer->SetPosition(home_);
    Seconds(0.5f);
  }
  // Relative to the parent, so carrying the firefighter between zones does not count as a camera
  // move.
  static glm::vec3 Cam() { return P().camera->transform().localPosition(); }
  bool ListShown() { return window_->itemViewRoot->gameObject().activeSelf(); }
  bool SingleShown() { return window_->singleBtnRoot->gameObject().activeSelf(); }

  glm::vec3 home_{0.0f};
};

TEST_F(StationZone, EachZoneOpensItsPanelAndMovesTheCameraOrNot) {
  struct Case {
    const char* zone;
    bool list, single, closeUp;
  };
  const Case cases[] = {
      {"FireEngineZone", true, false, true},
      {"AmbulanceZone", false, false, false},
      {"ElevatorZone", false, true, false},
      {"WateringCarZone", false, true, true},
  };
  // Taken before the first zone is entered, as the pose that each later return is compared with.
  const glm::vec3 ground = Cam();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    StandIn(c.zone);
    EXPECT_EQ(ListShown(), c.list);
    EXPECT_EQ(SingleShown(), c.single);
    if (c.closeUp) {
      EXPECT_NEAR(glm::length(Cam() - PlayerMgr::kUpgradeCameraPosition), 0.0f, 1e-3f);
      EXPECT_NEAR(P().camera->fieldOfView(), PlayerMgr::kUpgradeCameraFov, 1e-3f);
    } else {
      EXPECT_NEAR(glm::length(Cam() - ground), 0.0f, 1e-3f) << "the camera stays where it was";
    }
    // Going home between cases makes the next zone a fresh entry from outside.
    GoHome();
    EXPECT_FALSE(ListShown());
    EXPECT_FALSE(SingleShown());
    EXPECT_NEAR(glm::length(Cam() - ground), 0.0f, 1e-3f) << "leaving sends the camera back";
  }
}

TEST_F(StationZone, TheFireEngineRefillsAHalfTankAndAFullOneForAFrame) {
  // Half full leaves room enough that the refill is still running when StandIn returns, so both
  // the flag and the rising level can be seen.
  P().curWater = P().maxWater * 0.5f;
  StandIn("FireEngineZone");
  EXPECT_TRUE(P().isAddWater);
  EXPECT_GT(P().curWater, P().maxWater * 0.5f);
  GoHome();
  EXPECT_FALSE(P().isAddWater) << "the refill stops on leaving";

  // Filled by hand after leaving, so the second visit begins with nothing to add; the panel and
  // camera must respond all the same.
  P().curWater = P().maxWater;
  StandIn("FireEngineZone");
  EXPECT_FALSE(P().isAddWater) << "a full tank stops the refill again at once";
  EXPECT_TRUE(ListShown()) << "the panel still opens";
  EXPECT_NEAR(P().camera->fieldOfView(), PlayerMgr::kUpgradeCameraFov, 1e-3f);
}

TEST_F(StationZone, TheAmbulanceWithAnEmptyLineOnlyRefreshesTheCarriedCounter) {
  ASSERT_TRUE(P().humanList.empty());
  ASSERT_NE(P().txtPeopleCount, nullptr);
  // A text the game would not write itself, so the match below proves that the counter was
  // rewritten on entry.
  P().txtPeopleCount->SetText("stale");
  const int gold = CurrencyMgr::Instance().Gold();
  const std::string saved = window_->txtHumanNumber->text();
  StandIn("AmbulanceZone");
  // Built from the current capacity, so the check holds whatever the people upgrade allows.
  EXPECT_EQ(P().txtPeopleCount->text(), "0/" + std::to_string(P().maxHumanNumber));
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);
  EXPECT_EQ(window_->txtHumanNumber->text(), saved) << "nobody was delivered";
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(SingleShown());
}

// Opens and closes the panel without a zone, so only the busy flag and the player state decide
// whether the camera returns.
TEST_F(StationZone, ClosingLeavesTheCameraToAMoveOrTheRide) {
  struct Case {
    const char* what;
    bool busy;
    PlayerState state;
    bool back;
  };
  const Case cases[] = {
      {"a scripted move runs", true, PlayerState::Square, false},
      {"on the elevator", false, PlayerState::Elevator, false},
      {"free on the ground", false, PlayerState::Square, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_->ShowLevelUpButton(AreaType::WateringCar);
    Seconds(0.5f);
    // Sampled once the swing in has ended; the cases that keep the camera compare against this
    // pose.
    const glm::vec3 closeUp = Cam();
    // Set after opening and before closing, because closing is the step under test.
    P().isElevatorMove = c.busy;
    P().state = c.state;
    window_->CloseLevelUpButton();
    Seconds(0.5f);
    EXPECT_FALSE(SingleShown());
    if (c.back) {
      EXPECT_NEAR(glm::length(Cam() - P().trSquareCamera->localPosition()), 0.0f, 1e-3f);
    } else {
      EXPECT_NEAR(glm::length(Cam() - closeUp), 0.0f, 1e-3f) << "left where it was";
    }
    // Cleared so that the next case starts free. The first two cases leave the camera at the
    // close-up, and the last one sends it back.
    P().isElevatorMove = false;
    P().state = PlayerState::Square;
  }
}

TEST_F(StationZone, OnlyTheFirefighterOpensAZone) {
  engine::SceneObject* zone = engine::World::Get().FindObjectByName("FireEngineZone");
  ASSERT_NE(zone, nullptr);
  auto* proxy = zone->GetComponent<CheckAreaProxy>();
  ASSERT_NE(proxy, nullptr);
  std::vector<engine::Collider*> colliders;
  P().trPlayer->gameObject().GetComponentsInChildren(colliders);
  ASSERT_FALSE(colliders.empty());
  const std::string tag = colliders[0]->gameObject().tag();
  // The same collider is passed twice with only its tag changed, so the different outcome can come
  // from nothing else. Calling the handler directly avoids waiting for physics.
  colliders[0]->gameObject().SetTag("Untagged");
  proxy->OnTriggerEnter(*colliders[0]);
  EXPECT_FALSE(ListShown());
  EXPECT_FALSE(P().isAddWater);
  // The original tag must be back before the second call, which expects the zone to accept him.
  colliders[0]->gameObject().SetTag(tag);
  proxy->OnTriggerEnter(*colliders[0]);
  Frames(1);
  EXPECT_TRUE(ListShown());
}

}  // namespace
