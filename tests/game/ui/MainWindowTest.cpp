// The main window in play: its texts follow the bus, its entries buy, its panels open and close, the reward pays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/BattleMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Send.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/UpgradeKind.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/CoinProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Reward.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MoveHint.h"
#include "game/ui/WindowMgr.h"
#include "game/data/SoundNames.h"
#include "tests/game/ui/PlayScreenFixture.h"
#include "tests/helpers/CountedSound.h"

namespace {

using testing_support::PlayScreenTest;

// Cuts the hex text to its first six digits, so colours compare as "#828282" whatever digits
// follow.
std::string Hex(const engine::Color& c) { return "#" + ToolMgr::Instance().ColorToHex(c).substr(0, 6); }

// Tests work through window_ and the game's singletons. A change that animates needs Seconds()
// before its end state is checked, and Tap() needs the panel at its full size, so most presses
// come half a second after ShowLevelUpButton.
class MainWindowTest : public PlayScreenTest {
 protected:
  // The entries have to exist first: show the FireEngine panel before calling this. A bad index
  // throws from at() instead of reading past the end.
  DataItemView& Entry(int i) { return *window_->itemViewList.at(size_t(i)); }
  // Refers to the live record that the first list entry shows, so a level set through it reaches
  // both the panel and the next purchase.
  EquipDataInfo& Equip() { return *FireEngineMgr::Instance().GetCurData().equipDataInfo; }
  // Counts the window's direct children that are active and carry a CoinProxy. A landed coin is
  // switched off and kept, so activeSelf() is what tells a flying coin from a pooled one.
  int CoinsInFlight() {
    int n = 0;
    for (int i = 0; i < window_->transform().childCount(); ++i) {
      engine::SceneObject& child = window_->transform().GetChild(i)->gameObject();
      if (child.activeSelf() && child.GetComponent<CoinProxy>() != nullptr) ++n;
    }
    return n;
  }
};

TEST_F(MainWindowTest, StartUpEndsInPlayWithTheMainWindowOpenOnce) {
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  // Comparing the whole list fails on a second "MainWindow" as well as on another window left
  // open.
  EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow"}));
  EXPECT_FALSE(LoadingWindow::Instance()->hasOpen);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
  // Panels, reward and warning start hidden.
  EXPECT_FALSE(window_->itemViewRoot->gameObject().activeSelf());
  EXPECT_FALSE(window_->singleBtnRoot->gameObject().activeSelf());
  EXPECT_FALSE(window_->goReward->activeSelf());
  EXPECT_FALSE(window_->imgRed->gameObject().activeSelf());
}

TEST_F(MainWindowTest, EnteringPlayAgainReopensTheMainWindowOnce) {
  engine::LogCapture log;
  // Main is already the current state. The switch logs its error and the window is still reopened,
  // so the checks below cover a close and open of a window in use.
  GameStateMgr::Instance().SwitchState(GameState::Main);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "The Same State, Please Check Code"), 1);
  EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"MainWindow"}));
  EXPECT_TRUE(window_->hasOpen);
  EXPECT_TRUE(window_->gameObject().activeSelf());
  // A window that stopped listening when it closed and did not register again would keep its old
  // text here.
  CurrencyMgr::Instance().SetGold(42);
  EXPECT_EQ(window_->txtGold->text(), "42") << "listening once more after the reopen";
}

TEST_F(MainWindowTest, GoldTextFollowsEveryGoldChange) {
  // Ends on 0 after 1234, so a falling amount is covered and zero must read "0", not an empty
  // text.
  for (int gold : {0, 7, 1234, 0}) {
    CurrencyMgr::Instance().SetGold(gold);
    EXPECT_EQ(window_->txtGold->text(), std::to_string(gold));
  }
}

TEST_F(MainWindowTest, WaterGaugeAndRedMarkerFollowTheTank) {
  // No frame passes between the call and the check: the gauge takes its value at once, unlike the
  // entries' progress bars, which tween.
  window_->ChangeWaterFill(0.4f);
  EXPECT_FLOAT_EQ(window_->imgWaterFill->fillAmount(), 0.4f);
  window_->ShowRed(true);
  EXPECT_TRUE(window_->imgRed->gameObject().activeSelf());
  window_->ShowRed(false);
  EXPECT_FALSE(window_->imgRed->gameObject().activeSelf());
}

// What each station's zone opens in the window.
TEST_F(MainWindowTest, EachStationOpensItsOwnPanel) {
  struct Case {
    AreaType type;
    bool list, single;
    std::vector<std::string> shows;  // the records' icons, in entry order
  };
  // The ambulance row expects neither panel: its station has nothing to show, and the call must
  // leave both roots hidden.
  const Case cases[] = {
      {AreaType::FireEngine, true, false, {"Equip", "Container", "People"}},
      {AreaType::Ambulance, false, false, {}},
      {AreaType::Elevator, false, true, {"Elevator"}},
      {AreaType::WateringCar, false, true, {"WateringCar"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // Closing takes a moment to shrink the panel, so the wait lets the previous station's panel
    // disappear before the next one is judged.
    window_->CloseLevelUpButton();
    Seconds(0.5f);
    window_->ShowLevelUpButton(c.type);
    Seconds(0.5f);
    EXPECT_EQ(window_->itemViewRoot->gameObject().activeSelf(), c.list);
    EXPECT_EQ(window_->singleBtnRoot->gameObject().activeSelf(), c.single);
    // Stays empty when neither panel is expected, which matches the ambulance's empty list.
    std::vector<std::string> shown;
    if (c.list) {
      for (auto& view : window_->itemViewList) shown.push_back(view->dataInfo->StrDes());
      EXPECT_EQ(window_->itemViewList[0]->imgIcon->spritePath(), "Atlas/UI/Equip");
    }
    if (c.single) {
      shown.push_back(window_->singleItemView->dataInfo->StrDes());
      // The icon's path is built from the record's own name: "WateringCar" gives
      // "Atlas/UI/WateringCar".
      EXPECT_EQ(window_->singleItemView->imgIcon->spritePath(), "Atlas/UI/" + c.shows[0]);
    }
    EXPECT_EQ(shown, c.shows);
  }
}

TEST_F(MainWindowTest, ListEntriesAreMadeOnceAndReused) {
  window_->ShowLevelUpButton(AreaType::FireEngine);
  ASSERT_EQ(window_->itemViewList.size(), 3u);
  DataItemView* first = window_->itemViewList[0].get();
  // One record for three existing entries: entry 0 is filled again, while 1 and 2 are emptied and
  // hidden but stay in the list for the next refresh.
  window_->RefreshList({&Equip()}, 1);
  EXPECT_EQ(window_->itemViewList.size(), 3u);
  // The same address shows that the view was reused, not replaced by an equal one.
  EXPECT_EQ(window_->itemViewList[0].get(), first);
  EXPECT_EQ(Entry(1).dataInfo, nullptr) << "entries past the length are cleared";
  EXPECT_FALSE(Entry(1).itemGo->activeSelf());
  CurrencyMgr::Instance().SetGold(500);  // a refresh leaves a cleared entry alone
  EXPECT_FALSE(Entry(1).itemGo->activeSelf());
}

// The buy button's tint and text by gold and level, and what a press does.
TEST_F(MainWindowTest, BuyButtonIsWhiteOnlyWhenTheRecordCanBuy) {
  struct Case {
    const char* what;
    int level, gold;
    const char* tint;
    const char* cost;
    // A button that cannot buy is grey, not a darker green that still reads as pressable.
    const char* face;
  };
  // The first level costs 100, so 99 and 100 sit on either side of the limit. Level 10 is the last
  // one, where no amount of gold helps and the cost reads "Max".
  const Case cases[] = {
      {"one short of the price", 0, 99, "#828282", "$100", "Atlas/UI/BtnGrey"},
      {"exactly the price", 0, 100, "#FFFFFF", "$100", "Atlas/UI/BtnGreen"},
      {"at maximum, rich", 10, 100000, "#828282", "Max", "Atlas/UI/BtnGrey"},
  };
  window_->ShowLevelUpButton(AreaType::FireEngine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gold is set last, so the change of gold re-evaluates the entry with the new level already in
    // place.
    Equip().SetDataLevel(c.level);
    CurrencyMgr::Instance().SetGold(c.gold);
    EXPECT_EQ(Hex(Entry(0).imgBtn->color()), c.tint);
    EXPECT_EQ(Entry(0).imgBtn->spritePath(), c.face);
    ASSERT_NE(Entry(0).imgBtn->sprite(), nullptr) << "the face is drawn";
    // The expected tint doubles as the expected state: the white row must be interactable and the
    // two grey rows must not.
    EXPECT_EQ(Entry(0).btnData->interactable(), std::string(c.tint) == "#FFFFFF");
    EXPECT_EQ(Entry(0).txtCost->text(), c.cost);
  }
}

// The ink of a text on screen: its glyphs as last laid out, placed by its rectangle.
struct Ink {
  // Horizontal edges are enough here, since the texts and the button are compared along one row.
  float left, right;
};
// Glyph positions are in the rectangle's own units, so each is taken relative to r.min, scaled,
// and added to c[0], the matching corner on screen. With r.min.x at -50 and a scale of 0.5, a
// glyph edge at 30 lies 40 to the right of that corner. This holds for unrotated text.
Ink InkOf(engine::Text* text) {
  glm::vec3 c[4];
  text->gameObject().GetComponent<engine::UIRect>()->GetWorldCorners(c);
  const float scale = text->transform().lossyScale().x;
  const engine::Rect r = text->gameObject().GetComponent<engine::UIRect>()->rect();
  // The edges start inside out so that the first glyph sets both. A text without glyphs keeps left
  // at 1e9 and right at -1e9 and would pass the spacing checks, so callers should check the text
  // itself too.
  Ink ink{1e9f, -1e9f};
  for (const auto& g : text->layout().glyphs()) {
    ink.left = std::min(ink.left, c[0].x + (g.min.x - r.min.x) * scale);
    ink.right = std::max(ink.right, c[0].x + (g.max.x - r.min.x) * scale);
  }
  return ink;
}

TEST_F(MainWindowTest, EachEntrySaysWhatItsNextLevelGivesBesideTheLevelAndClearOfTheButton) {
  // The struct is a copy, but its pointers lead to the live records, so the levels set below are
  // the ones the panel shows.
  FireEngineData fire = FireEngineMgr::Instance().GetCurData();
  fire.equipDataInfo->SetDataLevel(1);
  fire.containerDataInfo->SetDataLevel(2);
  fire.peopleDataInfo->SetDataLevel(5);
  // With no gold the later tap on the second entry must be refused, which the last part of the
  // test relies on.
  CurrencyMgr::Instance().SetGold(0);
  window_->ShowLevelUpButton(AreaType::FireEngine);
  // Corners and glyphs are measured on screen, so the panel has to finish growing first.
  Seconds(0.5f);
  // The lines belong to equipment level 1, container level 2 and people level 5. Five is the last
  // level for people, so that line names the present value without an arrow.
  const char* lines[] = {"Rate 0.4 → 0.5/s", "Tank 12 → 13", "Carry 8 (max)"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i]);
    engine::Text* gain = Entry(i).txtGain();
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->gameObject().activeInHierarchy());
    EXPECT_EQ(gain->text(), lines[i]);
    // The label counts from one while the record counts from zero: levels 1, 2 and 5 read "lv.2",
    // "lv.3" and "lv.6".
    EXPECT_EQ(Entry(i).txtValue->text(), "lv." + std::to_string(i == 0 ? 2 : i == 1 ? 3 : 6)) << "the level stays";
    const Ink value = InkOf(Entry(i).txtValue), line = InkOf(gain);
    glm::vec3 b[4];
    Entry(i).btnData->gameObject().GetComponent<engine::UIRect>()->GetWorldCorners(b);
    EXPECT_GT(line.left, value.right) << "after the level";
    // b[0].x is the button's left edge, so the gain line has to end before the button begins.
    EXPECT_LT(line.right, b[0].x) << "before the buy button";
  }
  // A refusal takes the line's place while it shows, and gives it back.
  Tap(Centre(Entry(1).btnData));
  EXPECT_TRUE(Entry(1).txtWhy()->gameObject().activeSelf());
  EXPECT_FALSE(Entry(1).txtGain()->gameObject().activeSelf());
  // Long enough for the refusal note to run out, after which the gain line has to be active again.
  Seconds(2.0f);
  EXPECT_TRUE(Entry(1).txtGain()->gameObject().activeSelf());
}

TEST_F(MainWindowTest, TheWateringCarsPanelSaysTheFirstCarIsFreeAndWhatItEarns) {
  // Zero gold makes the offer meaningful: the purchase below can go through just because the first
  // car costs nothing.
  CurrencyMgr::Instance().SetGold(0);
  window_->ShowLevelUpButton(AreaType::WateringCar);
  Seconds(0.5f);
  DataItemView& car = *window_->singleItemView;
  ASSERT_NE(car.txtOffer(), nullptr);
  EXPECT_TRUE(car.txtOffer()->gameObject().activeInHierarchy());
  EXPECT_EQ(car.txtOffer()->text(), "Free! It earns $20/min");
  EXPECT_FALSE(car.imgFill->gameObject().activeInHierarchy()) << "the offer stands in for the empty bar";
  // While the car is unbought, the offer carries the earnings, so the gain line stays empty and
  // does not say them twice.
  EXPECT_EQ(car.txtGain()->text(), "");
  EXPECT_EQ(car.txtValue->text(), "Waiting to unlock");

  Tap(Centre(car.btnData));
  // An ASSERT, because the checks after it describe a bought car and mean nothing if the tap did
  // not buy.
  ASSERT_EQ(WateringCarMgr::Instance().GetCurData()->DataLevel(), 1);
  EXPECT_FALSE(car.txtOffer()->gameObject().activeSelf());
  EXPECT_TRUE(car.imgFill->gameObject().activeInHierarchy());
  // The $20 promised by the offer is now the left side of the gain line, and the next level adds 2
  // a minute.
  EXPECT_EQ(car.txtGain()->text(), "$20 → $22/min");

  // The elevator's entry, the same view, keeps its bar.
  window_->ShowLevelUpButton(AreaType::Elevator);
  // The panel changes station without closing first, so whatever the car's offer switched on or
  // off in the shared view must be set again for the elevator.
  EXPECT_FALSE(car.txtOffer()->gameObject().activeSelf());
  EXPECT_TRUE(car.imgFill->gameObject().activeInHierarchy());
  EXPECT_EQ(car.txtGain()->text(), "Floors 1 → 2");
}

TEST_F(MainWindowTest, TheWateringCarHasOneNameOnItsSignItsPadAndItsPanel) {
  window_->ShowLevelUpButton(AreaType::WateringCar);
  // The expected name is read from the upgrade table, so renaming the car there keeps this test
  // valid, while a name written by hand elsewhere fails it.
  const std::string name = UpgradeKindOf(DataType::WateringCar)->title;
  EXPECT_EQ(window_->transform().Find("Root/SingleBtn/Title")->gameObject().GetComponent<engine::Text>()->text(), name);
  engine::SceneObject* sign = LevelMgr::Instance().goForSale.Get();
  ASSERT_NE(sign, nullptr);
  // Passing true takes in inactive objects, which matters because the sign is hidden while the
  // car's panel is open.
  const auto signTexts = sign->GetComponentsInChildren<engine::Text>(true);
  ASSERT_EQ(signTexts.size(), 1u);
  // The sign may say more than the name, so the name is searched for within it; the pad below must
  // show the name alone.
  EXPECT_NE(signTexts[0]->text().find(name), std::string::npos) << signTexts[0]->text();
  engine::SceneObject* zone = engine::World::Get().FindObjectByName("WateringCarZone");
  ASSERT_NE(zone, nullptr);
  const auto padTexts = zone->GetComponentsInChildren<engine::Text>(true);
  ASSERT_EQ(padTexts.size(), 1u);
  EXPECT_EQ(padTexts[0]->text(), name);
}

TEST_F(MainWindowTest, OneMoreGoldMakesTheGreyButtonPressable) {
  window_->ShowLevelUpButton(AreaType::FireEngine);
  Seconds(0.5f);
  CurrencyMgr::Instance().SetGold(99);
  // The button is not interactable at 99 gold, yet the tap still has to reach the entry, which
  // answers with the reason instead of buying.
  Tap(Centre(Entry(0).btnData));
  EXPECT_EQ(Equip().DataLevel(), 0);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 99);
  ASSERT_NE(Entry(0).txtWhy(), nullptr);
  EXPECT_TRUE(Entry(0).txtWhy()->gameObject().activeSelf());
  EXPECT_EQ(Entry(0).txtWhy()->text(), "Need 1 more gold") << "the entry says why nothing was bought";

  CurrencyMgr::Instance().SetGold(100);
  Seconds(0.5f);
  Tap(Centre(Entry(0).btnData));
  // The purchase spends all 100 gold and raises the level from 0 to 1, so the label moves to
  // "lv.2" and the next price is $200.
  EXPECT_EQ(Equip().DataLevel(), 1);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0);
  EXPECT_TRUE(Entry(0).psClick->isPlaying()) << "the press plays the click effect";
  EXPECT_EQ(Entry(0).txtValue->text(), "lv.2");
  EXPECT_EQ(Entry(0).txtCost->text(), "$200");
  // Buying one entry empties the purse, so the other two must turn grey as well, though neither
  // was touched.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Hex(Entry(i).imgBtn->color()), "#828282") << "every entry re-evaluated";
  Seconds(0.4f);
  // One level out of ten gives 1 / 10 = 0.1; the wait before it lets the tween arrive.
  EXPECT_FLOAT_EQ(Entry(0).imgFill->fillAmount(), 0.1f) << "the fill tweens to the new progress";
}

TEST_F(MainWindowTest, APressAtMaximumBuysNothingAndSaysSo) {
  window_->ShowLevelUpButton(AreaType::FireEngine);
  Seconds(0.5f);
  Equip().SetDataLevel(10);
  // Plenty of gold leaves the level cap as the one reason for a refusal, so the note must not ask
  // for more gold.
  CurrencyMgr::Instance().SetGold(5000);
  engine::SilentBackend& sound = testing_support::CountedSound();
  Tap(Centre(Entry(0).btnData));
  // The refusal sound is checked together with the missing purchase sound, so a press that played
  // both would fail.
  EXPECT_EQ(sound.plays(SoundNames::Refused), 1);
  EXPECT_EQ(sound.plays(SoundNames::Purchase), 0);
  EXPECT_EQ(Equip().DataLevel(), 10);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 5000);
  EXPECT_EQ(Entry(0).txtWhy()->text(), "Max level");
  Seconds(2.0f);
  EXPECT_FALSE(Entry(0).txtWhy()->gameObject().activeSelf()) << "the note fades away";
}

TEST_F(MainWindowTest, TheWateringCarsFirstUnlockIsFreeAndBuyable) {
  CurrencyMgr::Instance().SetGold(0);
  // The sign over the empty bay makes way for the close-up and is back when it closes unbought.
  engine::SceneObject* sign = LevelMgr::Instance().goForSale.Get();
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->activeSelf());
  window_->ShowLevelUpButton(AreaType::WateringCar);
  EXPECT_FALSE(sign->activeSelf());
  window_->CloseLevelUpButton();
  // No time passes after the close call: the sign returns at once and does not wait for the panel
  // to finish shrinking.
  EXPECT_TRUE(sign->activeSelf());

  window_->ShowLevelUpButton(AreaType::WateringCar);
  Seconds(0.5f);
  // The free first unlock is an ordinary purchase at price 0, so the button shows a price and
  // works with an empty purse.
  EXPECT_EQ(window_->singleItemView->txtCost->text(), "$0");
  Tap(Centre(window_->singleItemView->btnData));
  EXPECT_EQ(WateringCarMgr::Instance().GetCurData()->DataLevel(), 1);
  window_->CloseLevelUpButton();
  EXPECT_FALSE(sign->activeSelf()) << "the car is bought";
}

TEST_F(MainWindowTest, LeavingWhileThePanelOpensStillClosesIt) {
  window_->ShowLevelUpButton(AreaType::FireEngine);
  Frames(3);  // the opening animation is running
  window_->CloseLevelUpButton();
  // The two waits bracket the closing animation: at 0.2 s the panel is still active but under half
  // size, and by 0.4 s it must be hidden. An opening tween left running would fight the closing
  // one and break either check.
  Seconds(0.2f);
  EXPECT_TRUE(window_->itemViewRoot->gameObject().activeSelf()) << "still shrinking";
  EXPECT_LT(window_->itemViewRoot->localScale().x, 0.5f);
  Seconds(0.2f);
  EXPECT_FALSE(window_->itemViewRoot->gameObject().activeSelf());
  // And it opens again at full size.
  window_->ShowLevelUpButton(AreaType::FireEngine);
  Seconds(0.5f);
  // A scale left over from the interrupted opening or from the closing would show here as a panel
  // that is too small.
  EXPECT_NEAR(window_->itemViewRoot->localScale().x, 1.0f, 1e-3f);
}

TEST_F(MainWindowTest, CloseButtonsCloseBothPanels) {
  for (AreaType type : {AreaType::FireEngine, AreaType::Elevator}) {
    window_->ShowLevelUpButton(type);
    Seconds(0.5f);
    // Each panel has its own close button: the fire engine opens the list, the elevator the single
    // entry.
    engine::Button* close = type == AreaType::FireEngine ? window_->btnCloseMul : window_->btnCloseSingle;
    Tap(Centre(close));
    Seconds(0.5f);
    EXPECT_FALSE(window_->itemViewRoot->gameObject().activeSelf());
    EXPECT_FALSE(window_->singleBtnRoot->gameObject().activeSelf());
  }
}

TEST_F(MainWindowTest, TheRewardShowsItsPickUpAndPaysOnceAfterItsCoins) {
  window_->ShowReward(RewardItemType::Trophy);
  EXPECT_TRUE(window_->goReward->activeSelf());
  EXPECT_EQ(window_->txtRewardTitle->text(), "Trophy");
  EXPECT_EQ(window_->imgRewardIcon->spritePath(), "Atlas/UI/Trophy");
  // A second reward shown over the first must replace its title, not queue behind it.
  window_->ShowReward(RewardItemType::Diamond);
  EXPECT_EQ(window_->txtRewardTitle->text(), "Diamond");
  Frames(2);

  CurrencyMgr::Instance().SetGold(5);
  Tap(Centre(window_->btnReward));
  EXPECT_FALSE(window_->goReward->activeSelf());
  // The offer closes on the tap itself, and its coins are already in flight before time moves on.
  EXPECT_EQ(CoinsInFlight(), MainWindow::kRewardCoins);
  // The two waits place the payment between 1.3 s and 1.7 s after the tap. Gold then goes from 5
  // to 105, one payment of 100 for the whole group of coins.
  Seconds(1.3f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 5) << "the gold waits for the coins";
  Seconds(0.4f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 105);
  EXPECT_EQ(window_->txtGold->text(), "105");
  // Waits well past the landing, so a payment repeated by a later coin would show up as more than
  // 105.
  Seconds(2.0f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 105) << "paid once";
  EXPECT_EQ(CoinsInFlight(), 0) << "every coin went back to the pool";
}

// A real pick-up: its gold is owed in the save from its taking until the offer's coins land (a stop at any
// moment between pays it at the next start), then moved to the counter once.
TEST_F(MainWindowTest, APickUpsGoldIsOwedFromItsTakingUntilTheOffersCoinsLand) {
  // front() on an empty list is undefined, so the test stops here if the level has no reward.
  ASSERT_FALSE(LevelMgr::Instance().rewardList.empty());
  Reward* gem = LevelMgr::Instance().rewardList.front().Get();
  // The starting amount is read, not set, and the payment is checked as a difference from it.
  const int gold = CurrencyMgr::Instance().Gold();
  // Moving the player onto the gem takes it by the game's own path, unlike ShowReward in the test
  // above, so the debt is recorded too.
  PlayerMgr::Instance().trPlayer->SetPosition(gem->transform().position());
  Frames(3);
  ASSERT_TRUE(window_->goReward->activeSelf());
  EXPECT_FALSE(gem->gameObject().activeSelf());
  EXPECT_EQ(LocalSave::GetInt("OwedGold", 0), MainWindow::kRewardGold);

  Tap(Centre(window_->btnReward));
  Seconds(1.3f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold) << "the coins are still flying";
  EXPECT_EQ(LocalSave::GetInt("OwedGold", 0), MainWindow::kRewardGold);
  Seconds(0.4f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold + MainWindow::kRewardGold);
  // The default of -1 tells a stored 0 from a missing key: once paid, the debt must be written
  // back as zero.
  EXPECT_EQ(LocalSave::GetInt("OwedGold", -1), 0);
}

// The touch surface: what it sends, the stick it draws, and the taps it leaves to buttons.
class Listener {
 public:
  // Handles all three messages: the type comes from last, and the position is copied out because
  // the message carries just a pointer to the event.
  void On(const MsgArgs& args) {
    types.push_back(last);
    position = MsgArg<const engine::PointerEventData*>(args, 0)->position;
  }
  // The arguments do not say which message arrived, so each handler sets last before calling On,
  // which records it.
  void OnDown(const MsgArgs& a) { last = SendType::PointerDown; On(a); }
  void OnDrag(const MsgArgs& a) { last = SendType::Drag; On(a); }
  void OnUp(const MsgArgs& a) { last = SendType::PointerUp; On(a); }
  std::vector<SendType> types;
  glm::vec2 position{0.0f};
  SendType last = SendType::PointerDown;
};

TEST_F(MainWindowTest, ADragSendsPointerMessagesAndDrawsTheStickUnderTheFinger) {
  Listener l;
  // The bus keeps a binding to this local listener, so each registration needs its matching
  // UnregisterMsg before the test ends.
  Send::RegisterMsg(SendType::PointerDown, BroadcastCallBack::Bind(&l, &Listener::OnDown));
  Send::RegisterMsg(SendType::Drag, BroadcastCallBack::Bind(&l, &Listener::OnDrag));
  Send::RegisterMsg(SendType::PointerUp, BroadcastCallBack::Bind(&l, &Listener::OnUp));

  const glm::vec2 from{400, 700}, to{700, 700};
  DragPath(from, to, 3);
  // Three steps give one PointerDown and three Drags. There is no PointerUp yet, because DragPath
  // leaves the finger down until Lift.
  EXPECT_EQ(l.types, (std::vector<SendType>{SendType::PointerDown, SendType::Drag, SendType::Drag, SendType::Drag}));
  EXPECT_EQ(l.position, to);
  ASSERT_TRUE(window_->joystick().shown());
  EXPECT_EQ(window_->joystick().centre(), from) << "the ring is where the finger went down";
  engine::SceneObject* knob = window_->transform().Find("Joystick/Knob") ? &window_->transform().Find("Joystick/Knob")->gameObject() : nullptr;
  ASSERT_NE(knob, nullptr);
  // The finger ends 300 pixels from where it went down, farther than the knob may travel, so the
  // knob must stop at its limit instead of following all the way.
  const float travel = glm::length(glm::vec2(knob->transform().position()) - from);
  EXPECT_NEAR(travel, TouchJoystick::kKnobTravel, 1.0f) << "the knob follows, held at the ring's edge";
  Lift(to);
  EXPECT_EQ(l.types.back(), SendType::PointerUp);
  EXPECT_FALSE(window_->joystick().shown()) << "gone when the finger lifts";

  // Inside the building a drag is a swipe: no stick.
  PlayerMgr::Instance().state = PlayerState::Building;
  DragPath(from, to, 3);
  EXPECT_FALSE(window_->joystick().shown());
  Lift(to);
  // PlayerMgr is shared, so the state forced above is put back.
  PlayerMgr::Instance().state = PlayerState::Square;

  // Binding the same object and method again is how the bus finds the registration to drop, so
  // these three must mirror the three at the top.
  Send::UnregisterMsg(SendType::PointerDown, BroadcastCallBack::Bind(&l, &Listener::OnDown));
  Send::UnregisterMsg(SendType::Drag, BroadcastCallBack::Bind(&l, &Listener::OnDrag));
  Send::UnregisterMsg(SendType::PointerUp, BroadcastCallBack::Bind(&l, &Listener::OnUp));
}

TEST_F(MainWindowTest, ATapOnAButtonOrAPanelNeverSteers) {
  Listener l;
  Send::RegisterMsg(SendType::PointerDown, BroadcastCallBack::Bind(&l, &Listener::OnDown));
  // Enough gold for the second entry, so a tap that reaches the button is visible as a level
  // gained.
  CurrencyMgr::Instance().SetGold(1000);
  window_->ShowLevelUpButton(AreaType::FireEngine);
  Seconds(0.5f);
  Tap(Centre(Entry(1).btnData));
  EXPECT_EQ(FireEngineMgr::Instance().GetCurData().containerDataInfo->DataLevel(), 1) << "the button took the tap";
  Tap(Centre(Entry(1).itemGo.Get()) - glm::vec2(200, 0));  // the entry's own background
  EXPECT_TRUE(l.types.empty());
  EXPECT_FALSE(window_->joystick().shown());
  Tap({540, 1200});  // open ground above the panel
  // This one message also proves that the listener was working, so the empty list above means the
  // taps were taken and not that nothing was heard.
  EXPECT_EQ(l.types.size(), 1u);
  Send::UnregisterMsg(SendType::PointerDown, BroadcastCallBack::Bind(&l, &Listener::OnDown));
}

TEST_F(MainWindowTest, TheDragHintStaysUntilTheFirstRealDragAndIsRemembered) {
  ASSERT_TRUE(window_->moveHint().shown()) << "a fresh save shows the hint";
  // Counting begins here, after the hint's first chime, so any play found below would be a repeat.
  engine::SilentBackend& sound = testing_support::CountedSound();
  window_->ShowLevelUpButton(AreaType::Elevator);
  EXPECT_FALSE(window_->moveHint().shown()) << "out of the way of a panel";
  Seconds(0.5f);
  window_->CloseLevelUpButton();
  EXPECT_TRUE(window_->moveHint().shown()) << "back until the player walks";
  EXPECT_EQ(sound.plays(SoundNames::Hint), 0) << "it chimed as it first came up, not again as a panel lets it back";
  DragPath({500, 800}, {510, 805}, 2);  // a wobble is not a walk
  Lift({510, 805});
  // The wobble moves about 11 pixels in all (10 across, 5 up), against 200 for the drag that
  // follows, so it must not count as walking.
  EXPECT_TRUE(window_->moveHint().shown());
  DragPath({500, 800}, {500, 1000}, 4);
  Lift({500, 1000});
  EXPECT_FALSE(window_->moveHint().shown());
  // The walk is stored in the save, which is what keeps the hint away when the window is opened
  // again.
  EXPECT_EQ(LocalSave::GetInt(SaveKeys::GUIDE_MOVE, 0), 1);
  WindowMgr::Instance().CloseWindow<MainWindow>();
  WindowMgr::Instance().OpenWindow<MainWindow>();
  EXPECT_FALSE(window_->moveHint().shown()) << "not again once walked";
  EXPECT_EQ(sound.plays(SoundNames::Hint), 0);
}

TEST_F(MainWindowTest, TheHintKeepsOutFromUnderAnotherWindowAndItsPillFitsItsWords) {
  ASSERT_TRUE(window_->moveHint().shown());
  WindowMgr::Instance().OpenWindow("SettingWindow");
  Frames(2);
  EXPECT_FALSE(window_->moveHint().shown()) << "a window over the play screen hides the hint";
  WindowMgr::Instance().CloseWindow("SettingWindow");
  Frames(2);
  EXPECT_TRUE(window_->moveHint().shown()) << "back once the window has closed";

  auto* pill = Util::GetChildControl<engine::UIRect>(&window_->gameObject(), "Root/Hint/Label");
  auto* words = Util::GetChildControl<engine::Text>(&window_->gameObject(), "Root/Hint/Label/Text");
  ASSERT_TRUE(pill && words);
  // The pill must be wider than its words by less than both paddings together: with words 300 wide
  // and a padding of 20, anything between 300 and 340 passes.
  const float width = words->preferredSize().x;
  EXPECT_GT(pill->sizeDelta().x, width) << "the words stay inside their pill";
  EXPECT_LT(pill->sizeDelta().x, width + 2.0f * MoveHint::kLabelPadding) << "and the pill is not much wider";
}

TEST_F(MainWindowTest, TheHintsKnobFollowsTheHandsFingertipAndStaysInsideTheRing) {
  ASSERT_TRUE(window_->moveHint().shown());
  engine::SceneObject& root = window_->gameObject();
  auto* ring = Util::GetChildControl<engine::Transform>(&root, "Root/Hint/Ring");
  auto* knob = Util::GetChildControl<engine::Transform>(&root, "Root/Hint/Ring/Knob");
  auto* hand = Util::GetChildControl<engine::Transform>(&root, "Root/Hint/Hand");
  ASSERT_TRUE(ring && knob && hand);
  // kKnobTravel is in the ring's own units, while the positions below are on screen, so the limit
  // is scaled to match.
  const float reach = MoveHint::kKnobTravel * ring->lossyScale().x;
  float farthest = 0.0f;
  // Samples 160 frames in steps of four, so the hand is caught at many points of its movement,
  // inside the ring and beyond it.
  for (int i = 0; i < 40; ++i) {
    Frames(4);
    const glm::vec2 centre(ring->position()), finger(hand->position()), at(knob->position());
    const glm::vec2 toFinger = finger - centre;
    // Stops at the first sample outside the ring instead of repeating the failure for the rest of
    // the loop.
    ASSERT_LE(glm::length(at - centre), reach + 1e-3f) << "frame " << i * 4;
    if (glm::length(toFinger) <= reach) {
      EXPECT_NEAR(glm::length(at - finger), 0.0f, 1e-3f) << "under the fingertip";
    } else {
      // At the ring's edge, on the way to the fingertip.
      EXPECT_NEAR(glm::length(at - centre), reach, 1e-3f);
      // Both vectors have length here, so normalizing them is defined. A dot product above 0.999
      // allows about 2.5 degrees between the knob's direction and the fingertip's.
      EXPECT_GT(glm::dot(glm::normalize(at - centre), glm::normalize(toFinger)), 0.999f);
    }
    farthest = std::max(farthest, glm::length(at - centre));
  }
  // If the hand hardly moved, the checks in the loop could pass with the knob resting at the
  // centre; this asks for at least half the travel.
  EXPECT_GT(farthest, reach * 0.5f) << "the knob is steered, not left in the middle";
}

}  // namespace
