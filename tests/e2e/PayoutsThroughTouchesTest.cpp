// Gains seen arriving, played through touches from a fresh save: a delivery's coins leave the ambulance
// and the gold counter takes them as they land, a daily claim's counters never run ahead of its coins, and
// a purchase bursts on the row that was bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/resources/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ShownGold.h"
#include "game/gameplay/CoinProxy.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/Target.h"
#include "game/meta/SignMgr.h"
#include "game/ui/AnimText.h"
#include "game/ui/GainLabel.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MetaButtons.h"
#include "game/ui/SignWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

// Plays the game by synthetic touches and compares, while a reward arrives, the gold held by
// CurrencyMgr, the number a counter displays and the coins still active on a window. The fixture
// loads the start scene and keeps the main window for the tests; the delivery test first performs
// a rescue, while the others go straight to a station's panel or the sign window. Rules that must
// hold during an animation are checked inside the predicate given to Until, which keeps the worst
// reading for assertions after the wait.
int Shown(const engine::Text* t) { return std::stoi(t->text()); }

class PayoutsThroughTouches : public e2e::PlayThroughTouches {
 protected:
  // The finger goes down high on the screen because the stations' panels fill its lower half.
  PayoutsThroughTouches() : PlayThroughTouches(Setup{.from = {540.0f, 1400.0f}}) {}

  // The scene gets a few frames before the window is fetched. A fatal failure here makes gtest
  // skip the test body, so the tests use w without checking it again.
  void SetUp() override {
    PlayThroughTouches::SetUp();
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(3);
    w = MainWindow::Instance();
    ASSERT_NE(w, nullptr);
  }

  // The coins and "+N" labels showing on a window now.
  template <class T>
  static std::vector<T*> Showing(engine::Component& window) {
    std::vector<T*> out;
    for (int i = 0; i < window.transform().childCount(); ++i) {
      // Looks at direct children only, and skips inactive ones so that a coin or label that has
      // been switched off no longer counts as showing.
      engine::SceneObject& child = window.transform().GetChild(i)->gameObject();
      if (auto* c = child.GetComponent<T>(); c && child.activeSelf()) out.push_back(c);
    }
    return out;
  }

  // Into the ground floor, the first room's fire put out, its people following, and back out.
  void RescueTheFirstRoom() {
    Target* room = L().targetList.at(0).Get();
    FireProxy* fire = room->fire;
    ASSERT_NE(fire, nullptr);
    // Taken before the fire is put out, so the waits here and the pay worked out in the test
    // compare against a fixed number.
    people = room->humanList.size();
    ASSERT_TRUE(GoIn());
    ASSERT_TRUE(PutOut(*fire));
    ASSERT_TRUE(Until([&] { return P().humanList.size() == people && !P().isElevatorMove; }, 10.0f));
    // Coins still in flight would leave the counter behind the save, and the delivery test needs
    // the two equal as its starting point.
    ASSERT_TRUE(Until([&] { return !ShownGold::Instance().Flying(); }, 3.0f)) << "the fire's coins have landed";
    Swipe({0.0f, -300.0f});
    ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
    Frames(20);
  }

  MainWindow* w = nullptr;
  size_t people = 0;
};

TEST_F(PayoutsThroughTouches, ADeliverysCoinsLeaveTheAmbulanceAndTheCounterReachesTheSavedGoldAsTheLastLands) {
  RescueTheFirstRoom();
  // With nobody rescued, the later wait for curSaveNumber to equal people could end at once and
  // prove nothing.
  ASSERT_GT(people, 0u);
  const int before = CurrencyMgr::Instance().Gold();
  ASSERT_EQ(Shown(w->txtGold), before);

  // To the ambulance; from then on, every frame: where coins start, what the counter shows, what is saved.
  ASSERT_TRUE(WalkOnGround(
      {1.25f, 0.0f, -5.6f}, [] { return P().humanList.empty(); }, 8.0f));
  engine::SceneObject* zone = engine::World::Get().FindObjectByName("AmbulanceZone");
  ASSERT_NE(zone, nullptr);
  // The zone is projected from the world to the screen so that it can be compared with the
  // positions of the coins on the window.
  const glm::vec2 ambulance = glm::vec2(MainWindowHooks::ScreenPointOf(zone->transform().position()));
  std::vector<CoinProxy*> seen;
  // The maxima start at 0, so only breaches register: a counter at 120 with 200 saved gives -80
  // and leaves ahead at 0.
  int shownBefore = Shown(w->txtGold), pulses = 0, labels = 0, ahead = 0, dropped = 0, farStarts = 0;
  bool countedWhileFlying = false;
  const bool allCounted = Until(
      [&] {
        for (CoinProxy* c : Showing<CoinProxy>(*w)) {
          // A coin is measured only when first seen, while it is still near its start; later it is
          // rightly far from the ambulance. The limit below is 0.25 * 1080 = 270 pixels.
          if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
          seen.push_back(c);
          if (glm::distance(glm::vec2(c->transform().position()), ambulance) > 0.25f * 1080.0f) ++farStarts;
        }
        labels = std::max(labels, int(Showing<GainLabel>(*w).size()));
        const int shown = Shown(w->txtGold);
        const int saved = CurrencyMgr::Instance().Gold();
        ahead = std::max(ahead, shown - saved);
        dropped = std::max(dropped, shownBefore - shown);
        // Counts a pulse only when the number rose since the last check and the coin icon is
        // enlarged at that same moment.
        if (shown > shownBefore && w->imgCoin->transform().localScale().x > 1.0f) ++pulses;
        if (shown < saved && !Showing<CoinProxy>(*w).empty()) countedWhileFlying = true;
        shownBefore = shown;
        return L().curSaveNumber == int(people);
      },
      12.0f);
  ASSERT_TRUE(allCounted);
  EXPECT_EQ(farStarts, 0) << "every coin sets off from the ambulance";
  EXPECT_EQ(ahead, 0) << "the counter never runs ahead of the save";
  EXPECT_EQ(dropped, 0) << "it only counts up";
  const int saved = CurrencyMgr::Instance().Gold();
  EXPECT_EQ(saved, before + Human::DeliveryGold * int(people));
  EXPECT_TRUE(countedWhileFlying) << "the save held the pay while its coins were still flying";
  EXPECT_TRUE(Showing<CoinProxy>(*w).empty()) << "each person's coins landed before the person was counted";
  EXPECT_EQ(Shown(w->txtGold), saved) << "the last coin brought the counter to the saved gold";
  EXPECT_GE(seen.size(), people * size_t(Human::kDeliveryCoins));
  EXPECT_GE(pulses, int(people)) << "the counter pulses as the coins land";
  EXPECT_GE(labels, 1) << "a +100 rises from the ambulance";
}

TEST_F(PayoutsThroughTouches, APurchaseBurstsOnTheRowThatWasBought) {
  CurrencyMgr::Instance().SetGold(1000);
  const glm::vec3 fireEngineZone(-2.75f, 0.0f, -7.4f);
  ASSERT_TRUE(WalkOnGround(
      fireEngineZone, [&] { return w->itemViewRoot->gameObject().activeSelf(); }, 8.0f));
  Frames(30);
  ASSERT_EQ(w->itemViewList.size(), 3u);
  // Buying the second row and then the first shows that the burst follows the purchase and isn't
  // tied to one place in the list.
  for (size_t bought : {size_t(1), size_t(0)}) {
    DataItemView& row = *w->itemViewList[bought];
    Tap(Centre(row.btnData));
    engine::ParticleEffect* burst = row.purchaseBurst();
    ASSERT_NE(burst, nullptr) << "row " << bought;
    EXPECT_FALSE(burst->particles().empty());
    glm::vec3 corners[4];
    // Corners 0 and 2 are opposite, holding the smallest and largest x and y, so they are enough
    // to bound the row.
    row.itemGo->GetComponent<engine::UIRect>()->GetWorldCorners(corners);
    const glm::vec3 at = burst->transform().position();
    EXPECT_TRUE(at.x > corners[0].x && at.x < corners[2].x && at.y > corners[0].y && at.y < corners[2].y)
        << "the burst sits on the bought row: " << at.x << "," << at.y << " in " << corners[0].x << "," << corners[0].y
        << " - " << corners[2].x << "," << corners[2].y;
    for (size_t other = 0; other < w->itemViewList.size(); ++other) {
      if (other != bought) EXPECT_EQ(w->itemViewList[other]->purchaseBurst(), nullptr) << "row " << other;
    }
    // The burst's length in seconds becomes frames at 60 a second, with two more as a margin. The
    // burst pointer is not used after this.
    Frames(int(DataItemView::kBurstTime * 60.0f) + 2);
    EXPECT_EQ(row.purchaseBurst(), nullptr) << "it is over and back in the pool";
  }
}

TEST_F(PayoutsThroughTouches, ADailyClaimsCountersNeverShowMoreThanItsCoinsHaveBrought) {
  auto* bar = w->gameObject().GetComponentInChildren<MetaButtons>(true);
  ASSERT_NE(bar, nullptr);
  Tap(Centre(bar->btnSign));
  ASSERT_TRUE(Until([] { return SignWindow::Instance() && SignWindow::Instance()->ready(); }, 2.0f));
  SignWindow* sign = SignWindow::Instance();
  ASSERT_FALSE(sign->signProxyList.empty());
  // Read before the claim is tapped, since the claim changes the saved gold immediately.
  const int before = CurrencyMgr::Instance().Gold();
  const int amount = sign->signProxyList[0]->signInfo->refSign.RewardNum;
  Tap(Centre(sign->signProxyList[0]->btnCanGet));
  ASSERT_EQ(CurrencyMgr::Instance().Gold(), before + amount) << "the claim is saved at once";
  // One coin for each 20 gold, held within the window's limits: 100 gold gives 5 coins if the
  // limits allow it.
  const int coins = std::clamp(amount / 20, SignWindow::kMinCoins, SignWindow::kMaxCoins);
  ASSERT_EQ(sign->coinsInFlight(), coins) << "no coin has landed yet";
  EXPECT_EQ(Shown(w->txtGold), before) << "the play counter waits for the coins";
  EXPECT_EQ(sign->txtGold->curValue, before) << "and so does the window's";
  bool partway = false;
  int playAhead = 0, windowAhead = 0;  // the most either counter showed beyond what had landed
  ASSERT_TRUE(Until(
      [&] {
        // The share brought by landed coins, multiplied before dividing to keep the integer
        // result: 100 gold in 5 coins with 3 still flying gives 100 * 2 / 5 = 40 above the start.
        const int landed = before + amount * (coins - sign->coinsInFlight()) / coins;
        playAhead = std::max(playAhead, Shown(w->txtGold) - landed);
        windowAhead = std::max(windowAhead, sign->txtGold->curValue - landed);
        if (Shown(w->txtGold) > before && Shown(w->txtGold) < before + amount) partway = true;
        // The window's number may still be counting after the last coin lands, so both must finish
        // before the final totals are compared.
        return sign->coinsInFlight() == 0 && !sign->txtGold->counting();
      },
      4.0f));
  EXPECT_EQ(playAhead, 0);
  EXPECT_EQ(windowAhead, 0);
  EXPECT_TRUE(partway) << "the play counter counts up coin by coin";
  EXPECT_EQ(Shown(w->txtGold), before + amount);
  EXPECT_EQ(sign->txtGold->text(), std::to_string(before + amount));
}

}  // namespace
