// The windows around play on the real start scene, reached and worked through touches: the won level's
// window and its next button, the shop and the firefighter's look, the daily sign-in, the sound and
// vibration switches, and pausing by button and by a lost focus.
#include <gtest/gtest.h>

#include "engine/particles/ParticleEffect.h"

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Send.h"
#include "game/data/LocalSave.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/LevelIncome.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/meta/ItemLook.h"
#include "game/meta/PlayerLook.h"
#include "game/meta/ShopMgr.h"
#include "game/meta/SignMgr.h"
#include "game/meta/Vibration.h"
#include "game/ui/AnimText.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/MetaButtons.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShopWindow.h"
#include "game/ui/SignWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/ui/PlayScreenFixture.h"
#include "tests/helpers/CountedSound.h"

namespace {

using testing_support::PlayScreenTest;

// Works the windows of the start scene mainly by tapping their buttons, then reads the outcome
// from the managers, the save and the window objects. BeforeStart writes the entries of save_ into
// LocalSave, and a derived fixture fills save_ first and then calls it, so a test begins from a
// chosen level, gold or outfit. Tests reach a window through Bar and Press and ask Open whether
// the window manager holds it as open. Managers, save and counters are shared state, so many
// checks note a value first and compare the change, and the order of steps inside a test matters.
class MetaWindowsTest : public PlayScreenTest {
 protected:
  // With save_ left empty nothing is written, and the test runs on the save the base fixture
  // provides. Silence is chosen before the entries are stored.
  void BeforeStart() override {
    engine::AudioDevice::UseSilent();
    for (const auto& [key, value] : save_) LocalSave::SetInt(key, value);
  }
  MetaButtons& Bar() {
    auto* bar = window_->gameObject().GetComponentInChildren<MetaButtons>(true);
    EXPECT_NE(bar, nullptr);
    return *bar;
  }
  // A tap on a button, then time for a window's open or close animation.
  void Press(engine::Button* button, float settle = 0.5f) {
    // A failed ASSERT here leaves Press alone; the calling test carries on with its next line.
    ASSERT_NE(button, nullptr);
    // The tap goes to a point on the screen, not to the button itself, so a hidden button would
    // leave the tap to whatever else lies there.
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().path();
    Tap(Centre(button));
    Seconds(settle);
  }
  static bool Open(const char* name) { return WindowMgr::Instance().IsOpen(name); }

  // Key and value pairs for LocalSave. They have no effect once BeforeStart has run.
  std::vector<std::pair<std::string, int>> save_;
};

// ---- the won level -------------------------------------------------------------------------------

struct WinCase {
  int level;       // the level being won
  int nextLayout;  // the layout the next button builds
};

class WinTest : public MetaWindowsTest, public ::testing::WithParamInterface<WinCase> {
 protected:
  // The base call comes last because it is what writes save_; filled afterwards, the level would
  // not reach the save.
  void BeforeStart() override {
    save_ = {{"Level", GetParam().level}};
    MetaWindowsTest::BeforeStart();
  }
};

TEST_P(WinTest, TheLastDeliveryOpensTheWindowOnceAndNextStartsTheNextLevelFromTheStartSpot) {
  LevelMgr& level = LevelMgr::Instance();
  PlayerMgr& player = PlayerMgr::Instance();
  // Taken now because the next button builds another level, after which humanList holds that
  // level's people.
  const int total = static_cast<int>(level.humanList.size());
  ASSERT_GT(total, 0);
  std::vector<std::string> started;
  // The listener joins after the current level has begun, so the list holds just the starts that
  // follow. It captures a local by reference and therefore has to be removed before the test ends.
  const int listener = AnalyticsManager::OnGameStartedEvent.Add(
      [&](const std::string& lv, const EventProperties&) { started.push_back(lv); });
  const int64_t buzzes = Vibration::count();

  // Income and spending are told apart: up 340 and down 40 leaves the purse 300 higher, yet the
  // window must show +340.
  CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() + 340);  // what this level paid
  CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() - 40);   // a purchase: not pay
  // Stops one short of the goal. With 5 people i runs from 0 to 3, four deliveries, and the window
  // must still be closed.
  for (int i = 0; i + 1 < total; ++i) level.SavePeople();
  EXPECT_FALSE(Open("GameOverWindow"));
  level.SavePeople();
  ASSERT_TRUE(Open("GameOverWindow"));
  level.SavePeople();  // a stray extra delivery neither wins again nor reopens
  // total + 1 deliveries were made, but the level may rise by one only, in the manager and in the
  // save alike.
  EXPECT_EQ(level.Level(), GetParam().level + 1);
  EXPECT_EQ(LocalSave::GetInt("Level", 0), GetParam().level + 1);
  const auto& open = WindowMgr::Instance().openList;
  EXPECT_EQ(std::count(open.begin(), open.end(), "GameOverWindow"), 1);

  GameOverWindow* win = GameOverWindow::Instance();
  ASSERT_NE(win->txtGold, nullptr);
  // The count-up is caught halfway: still running 0.6 seconds in, and finished after 1.2 more.
  Seconds(0.6f);
  EXPECT_TRUE(win->txtGold->counting()) << "the pay counts up";
  Seconds(1.2f);
  EXPECT_EQ(win->txtGold->text(), "+340");
  EXPECT_EQ(Vibration::count(), buzzes + total + 2) << "every delivery and the win buzz (the switch is on)";
  EXPECT_EQ(Vibration::last(), VibrationKind::Win);
  EXPECT_GT(win->confetti.size(), 0u);

  // Won while a held finger walked the firefighter into the building under the window.
  player.MoveToBuilding();
  Seconds(0.2f);
  ASSERT_EQ(player.state, PlayerState::Building);
  // Nearly empties the tank, so that the full tank checked after the next button proves a refill.
  player.curWater = 1.0f;
  Press(win->btnNext);
  EXPECT_EQ(player.state, PlayerState::Square) << "the next level starts on the ground";
  EXPECT_EQ(player.curFloor, 1);
  EXPECT_FALSE(player.isElevatorMove);
  // A move left over from the building would need time to show itself, so the position is read
  // after another second of play.
  Seconds(1.0f);
  EXPECT_LT(glm::distance(player.trPlayer->position(), glm::vec3(0.0f, 0.0f, -8.0f)), 1e-3f) << "no move runs on";
  EXPECT_FALSE(Open("GameOverWindow"));
  EXPECT_LT(glm::distance(player.trPlayer->position(), glm::vec3(0.0f, 0.0f, -8.0f)), 1e-3f);
  EXPECT_FLOAT_EQ(player.curWater, player.maxWater);
  ASSERT_NE(level.goLevel.Get(), nullptr);
  EXPECT_EQ(level.goLevel->name(), "Level_" + std::to_string(GetParam().nextLayout));
  // humanList is read again here and now belongs to the newly built level, so the expected text is
  // 0 out of the new total.
  EXPECT_EQ(level.GetLeftNumber(), "0/" + std::to_string(level.humanList.size()));
  EXPECT_EQ(window_->txtHumanNumber->text(), level.GetLeftNumber()) << "the saved counter starts again";
  // Comparing the whole list checks both the number and the count: after level 1 it must be
  // exactly one entry, "2".
  EXPECT_EQ(started, std::vector<std::string>{std::to_string(GetParam().level + 1)});
  EXPECT_EQ(LevelIncome::Instance().Gold(), 0) << "the next level's pay starts from nothing";
  AnalyticsManager::OnGameStartedEvent.Remove(listener);
}

// Level number and layout part ways in the second case: winning level 3 leads to level 4 in the
// save and in the start event, while the scene built is Level_1.
INSTANTIATE_TEST_SUITE_P(Levels, WinTest, ::testing::Values(WinCase{1, 2}, WinCase{3, 1}));

TEST_F(MetaWindowsTest, TheGameOverStateOpensTheWonLevelsWindow) {
  // No delivery is made here; the state change alone has to bring up the window.
  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  EXPECT_TRUE(Open("GameOverWindow"));
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
}

// ---- the shop -------------------------------------------------------------------------------------

class ShopTest : public MetaWindowsTest {
 protected:
  // 2500 lies between two prices the tests use, enough for the 2000 of item 2 and short of the
  // 5000 of item 3.
  void BeforeStart() override {
    save_ = {{"Gold", 2500}};
    MetaWindowsTest::BeforeStart();
  }
  // An item's id doubles as its place in the card list. An id past the end throws from at()
  // instead of reading beyond the list.
  ShopItemView& Card(int itemId) { return *ShopWindow::Instance()->itemProxyList.at(static_cast<size_t>(itemId)); }
  static ShopItemState State(int itemId) { return ShopMgr::Instance().GetItemInfo(itemId)->itemState; }
  // Compares the material on the coat with the loaded one, which relies on Load giving the same
  // material for the same path. Any other material, the standard coat's included, answers "other".
  std::string CoatMaterial() {
    engine::Transform* coat = PlayerMgr::Instance().trCharacter->Find("Body/Coat");
    auto* renderer = coat->gameObject().GetComponent<engine::MeshRenderer>();
    return renderer->sharedMaterial() == engine::Material::Load("Materials/Looks/Navy") ? "navy" : "other";
  }
};

TEST_F(ShopTest, LockedCardsOpenTheirDetailsAndUnlockFreelyByGoldKeptOrByATaskAndAWornOutfitDressesTheFirefighter) {
  Press(Bar().btnShop);
  ASSERT_TRUE(Open("ShopWindow"));
  ShopWindow* shop = ShopWindow::Instance();
  ASSERT_EQ(shop->itemProxyList.size(), ShopMgr::Instance().itemInfoList.size());
  EXPECT_EQ(State(0), ShopItemState::InUse) << "the standard coat is worn from the first day";

  struct Case {
    int itemId;
    bool unlocks;
  };
  // Free; gold reached (2500 of 2000, nothing spent); gold short (2500 of 5000); a task not yet done.
  for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{5, false}}) {
    // Tapping a locked card opens its details and does not unlock it; that takes the second tap,
    // on the unlock button.
    Press(Card(c.itemId).btnClick, 0.1f);
    ASSERT_TRUE(shop->infoView->isOpen()) << c.itemId;
    // Called after the card's tap and before the unlock tap, because it clears the play counts:
    // the single play expected below then belongs to this attempt alone.
    engine::SilentBackend& sound = testing_support::CountedSound();
    Press(shop->infoView->btnUnLock, 0.1f);
    EXPECT_EQ(sound.plays(c.unlocks ? SoundNames::Purchase : SoundNames::Refused), 1) << c.itemId;
    EXPECT_EQ(State(c.itemId), c.unlocks ? ShopItemState::CanUse : ShopItemState::Lock) << c.itemId;
    // A refusal keeps the details open and a success closes them, which is why the close button is
    // pressed only in the refused cases, clearing the way to the next card.
    EXPECT_EQ(shop->infoView->isOpen(), !c.unlocks) << c.itemId;
    EXPECT_EQ(LocalSave::GetInt("UnLockItemId" + std::to_string(c.itemId), 0), c.unlocks ? 1 : 0);
    if (shop->infoView->isOpen()) Press(shop->infoView->btnClose, 0.1f);
  }
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 2500) << "a gold unlock compares; it does not spend";

  // The first daily claim completes the first sign-in task, which unlocks its outfit.
  SignMgr::Instance().TrySign(1);
  EXPECT_EQ(State(5), ShopItemState::CanUse);

  EXPECT_EQ(CoatMaterial(), "other");
  // The same tap that opened the details of item 2 while it was locked now puts the outfit on,
  // since its state is CanUse.
  Press(Card(2).btnClick, 0.1f);
  EXPECT_EQ(State(2), ShopItemState::InUse);
  EXPECT_EQ(State(0), ShopItemState::CanUse) << "the standard coat, given up, stays the player's to wear again";
  EXPECT_EQ(LocalSave::GetInt("UseItemID", -1), 2);
  EXPECT_EQ(CoatMaterial(), "navy") << "the night coat is on the firefighter";
  // Item 3 is still locked, with 2600 gold against 5000, so the tap must leave the outfit in use
  // alone.
  Press(Card(3).btnClick, 0.1f);
  EXPECT_EQ(LocalSave::GetInt("UseItemID", -1), 2) << "a locked card only shows its details";
  Press(shop->infoView->btnClose, 0.1f);
}

TEST_F(ShopTest, ProgressSaysWhatItCountsAndFollowsGoldThatChangesWhileTheShopIsOpen) {
  Press(Bar().btnShop);
  ASSERT_TRUE(Open("ShopWindow"));
  ShopWindow* shop = ShopWindow::Instance();
  // Reads the label from the card's own object on each call, so it gives the text as it stands at
  // that moment.
  auto state = [&](int id) {
    return Card(id).itemGo.Get()->transform().Find("txtState")->gameObject().GetComponent<engine::Text>()->text();
  };
  // Red marks a count that falls short and green one that is reached, as the gold line shows when
  // it passes 5000.
  EXPECT_EQ(state(6), "<color=#FF0000>0</color>/3 days") << "a count of daily sign-ins";
  Press(Card(3).btnClick, 0.1f);
  ASSERT_TRUE(shop->infoView->isOpen());
  EXPECT_EQ(shop->infoView->txtProgress->text(), "<color=#FF0000>2500</color>/5000 gold");

  // The watering car pays and a day is claimed under the open shop.
  CurrencyMgr::Instance().SetGold(5200);
  SignMgr::Instance().TrySign(1);
  EXPECT_EQ(shop->infoView->txtProgress->text(), "<color=#00FF00>5300</color>/5000 gold");
  EXPECT_EQ(state(3), "<color=#00FF00>5300</color>/5000");
  EXPECT_EQ(state(6), "<color=#FF0000>1</color>/3 days");
  // The details were opened while the gold was short and were not reopened, so the unlock has to
  // judge by the present 5300.
  Press(shop->infoView->btnUnLock, 0.1f);
  EXPECT_EQ(State(3), ShopItemState::CanUse);
}

class ShopLookAtStartTest : public ShopTest {
 protected:
  // Passes over ShopTest's version, which would replace save_ with its own gold entry. Item 2 is
  // stored both as unlocked and as the one in use.
  void BeforeStart() override {
    save_ = {{"UnLockItemId2", 1}, {"UseItemID", 2}};
    MetaWindowsTest::BeforeStart();
  }
};

TEST_F(ShopLookAtStartTest, TheOutfitInUseIsWornFromStartUp) { EXPECT_EQ(CoatMaterial(), "navy"); }

TEST_F(ShopTest, EachLookSetsItsPartsAndTheTankVariantNeverCompounds) {
  engine::Transform* character = PlayerMgr::Instance().trCharacter.Get();
  engine::Transform* tank = character->Find("Body/TankL");
  ASSERT_NE(tank, nullptr);
  // The scale before any look is applied here is the base that each expected width is worked out
  // from.
  const glm::vec3 authored = tank->localScale();
  // Item 7 comes twice with others between. If a look multiplied the current width instead of the
  // authored one, the second round would carry the earlier factors along. Item 0 at the end must
  // undo them.
  for (int itemId : {7, 3, 8, 7, 0}) {
    const ItemLook& look = ItemLook::Of(itemId);
    PlayerLook::Instance().Apply(character, look);
    EXPECT_FLOAT_EQ(tank->localScale().x, authored.x * look.tankScale) << itemId;
    EXPECT_FLOAT_EQ(tank->localScale().y, authored.y) << itemId;
    for (const char* part : {"Body/Head/Helmet", "Body/Head/Brim"}) {
      auto* renderer = character->Find(part)->gameObject().GetComponent<engine::MeshRenderer>();
      EXPECT_EQ(renderer->sharedMaterial(), engine::Material::Load(look.helmet)) << itemId << " " << part;
    }
  }
  // Addresses are compared: Of must hand back the standard look itself, not an equal copy.
  EXPECT_EQ(&ItemLook::Of(42), &ItemLook::Standard()) << "an item without a look of its own wears the standard";
}

TEST_F(ShopTest, EveryOutfitChangesCoatOrHelmetToTheColoursItsCardShows) {
  const ItemLook& standard = ItemLook::Standard();
  auto colour = [](const char* hex) { return engine::Color::FromHex(hex).value_or(engine::Color{}); };
  for (const auto& item : ShopMgr::Instance().itemInfoList) {
    const ItemLook& look = ItemLook::Of(item->refShop.ItemId);
    // Items that fall back to the standard look share its address and have nothing of their own to
    // compare.
    if (&look == &standard) continue;
    EXPECT_TRUE(std::string(look.coat) != standard.coat || std::string(look.helmet) != standard.helmet)
        << look.name << " looks like the standard gear from a few steps away";
    // A textured metal is drawn by its picture, not by its colour.
    for (const auto& [path, swatch] : {std::pair{look.coat, look.swatchCoat}, std::pair{look.helmet, look.swatchHelmet}}) {
      auto material = engine::Material::Load(path);
      ASSERT_NE(material, nullptr) << path;
      if (!material->texture()) EXPECT_EQ(material->color(), colour(swatch)) << look.name << " " << path;
    }
  }
}

TEST_F(ShopTest, ALookChosenAfterTheSceneWentTouchesNoFigure) {
  // The order matters: the scene must be gone before the message is sent, so that the look is
  // chosen with no figure to dress.
  engine::Engine::Get().Reset();  // the scene with the firefighter is gone; the managers stay
  EXPECT_FALSE(PlayerMgr::Instance().trCharacter) << "the player manager still points at the torn-down figure";
  Send::SendMsg(SendType::UseItemChange, {int32_t{3}});
  // The item is still noted as applied, although there was no figure to put it on.
  EXPECT_EQ(PlayerLook::Instance().appliedItem(), 3);
}

TEST_F(ShopTest, AMetalLookGlintsInPlayAndShinesInTheShopAndTheNextLookPutsItAway) {
  engine::Transform* character = PlayerMgr::Instance().trCharacter.Get();
  engine::Transform* glint = character->Find("Glint");
  ASSERT_NE(glint, nullptr);
  // Looks the renderer up at each call, so it reports the trousers worn at that moment. The
  // standard ones are noted below before the first look is applied.
  auto pants = [&] { return character->Find("LegL/Pant")->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(); };
  const auto standardPants = pants();
  const ItemLook& golden = ItemLook::Of(8);
  // Guards the premise of the test: without a shining look the checks on the glint would mean
  // nothing.
  ASSERT_TRUE(golden.shine);
  PlayerLook::Instance().Apply(character, golden);
  EXPECT_TRUE(glint->gameObject().activeInHierarchy());
  Seconds(0.5f);
  EXPECT_GT(glint->gameObject().GetComponent<engine::ParticleEffect>()->particleCount(), 0) << "it sparkles";
  EXPECT_EQ(pants(), engine::Material::Load(golden.pants));
  PlayerLook::Instance().Apply(character, ItemLook::Of(7));
  EXPECT_FALSE(glint->gameObject().activeSelf());
  EXPECT_EQ(pants(), standardPants) << "a look without trousers of its own puts the standard ones back";

  // In the shop only the polished look's figure carries the streaks.
  Press(Bar().btnShop);
  ASSERT_TRUE(Open("ShopWindow"));
  // One plain and one polished item are compared. Both figures must have the streaks object, and
  // only its active switch differs.
  for (int id : {0, 8}) {
    engine::Transform* shine = Card(id).itemGo.Get()->transform().Find("figure/imgShine");
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->gameObject().activeSelf(), id == 8) << id;
  }
}

class ShopBadgeTest : public ShopTest {
 protected:
  void BeforeStart() override {
    // Item 1 is stored as unlocked with nothing said about its having been seen, which is what
    // makes it count as new.
    save_ = {{"UnLockItemId1", 1}};
    MetaWindowsTest::BeforeStart();
  }
};

TEST_F(ShopBadgeTest, ANewOutfitBadgesTheShopButtonUntilTheShopHasShownIt) {
  Seconds(0.3f);
  ASSERT_NE(Bar().shopBadge, nullptr);
  EXPECT_TRUE(Bar().shopBadge->activeSelf());
  Press(Bar().btnShop);
  // Opening the shop does not clear the mark; after the close button the badge is gone and the
  // stored mark is 0.
  EXPECT_TRUE(Card(1).shopItemInfo->HasNewItem()) << "the card is still marked during the visit";
  Press(ShopWindow::Instance()->btnClose);
  EXPECT_FALSE(Open("ShopWindow"));
  EXPECT_FALSE(Bar().shopBadge->activeSelf());
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(LocalSave::GetInt("NewItemId1", -1), 0) << "seen, and remembered as seen";
}

// ---- the daily sign-in -----------------------------------------------------------------------------

TEST_F(MetaWindowsTest, ClaimingADayPaysItsGoldOnceWithFlyingCoinsAndFeedsItsTask) {
  ASSERT_TRUE(Bar().signBadge->activeSelf()) << "a first run can claim day 1";
  Press(Bar().btnSign);
  ASSERT_TRUE(Open("SignWindow"));
  SignWindow* sign = SignWindow::Instance();
  ASSERT_EQ(sign->signProxyList.size(), 7u);
  SignItemView& day1 = *sign->signProxyList[0];
  // Purse and level pay are both noted before the claim, because the claim must raise the first by
  // 100 and leave the second as it was.
  const int gold = CurrencyMgr::Instance().Gold();
  const int levelPay = LevelIncome::Instance().Gold();

  // The short settle leaves the coins still flying when they are checked below; 2.5 seconds later
  // none may be left.
  Press(day1.btnCanGet, 0.1f);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold + 100);
  EXPECT_EQ(LevelIncome::Instance().Gold(), levelPay) << "a gift, not the level's pay";
  EXPECT_EQ(LocalSave::GetInt("SignInDay", 0), 1);
  EXPECT_EQ(LocalSave::GetInt("TaskComplete1", 0), 1);
  EXPECT_GT(sign->coinsInFlight(), 0);
  EXPECT_FALSE(day1.btnCanGet->gameObject().activeSelf());
  EXPECT_TRUE(day1.imgGet->gameObject().activeSelf());
  EXPECT_TRUE(sign->signProxyList[1]->btnLock->gameObject().activeSelf()) << "day 2 waits for tomorrow";

  // Tries the day already claimed and the day still locked. Neither may pay, so the gold stays at
  // a single 100 above the start.
  SignMgr::Instance().TrySign(1);
  SignMgr::Instance().TrySign(2);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold + 100) << "one claim a day";
  Seconds(2.5f);
  EXPECT_EQ(sign->coinsInFlight(), 0);
  EXPECT_EQ(sign->txtGold->text(), std::to_string(gold + 100)) << "the counter has counted the coins in";

  Press(sign->btnClose);
  Seconds(0.3f);
  EXPECT_FALSE(Bar().signBadge->activeSelf());
}

// ---- settings and sound ---------------------------------------------------------------------------

TEST_F(MetaWindowsTest, EachSwitchSilencesWhatItGatesAndIsStored) {
  SoundMgr& sound = *SoundMgr::Live();
  ASSERT_TRUE(sound.bgSource->isPlaying()) << "the music loop plays from start-up";
  Press(Bar().btnSettings);
  ASSERT_TRUE(Open("SettingWindow"));
  SettingWindow* settings = SettingWindow::Instance();

  struct Case {
    SettingSwitch which;
    const char* key;
  };
  for (const Case c : {Case{SettingSwitch::Music, "OpenMusic"}, Case{SettingSwitch::Sound, "OpenSound"},
                       Case{SettingSwitch::Vibration, "OpenVirate"}}) {
    // The toggles are indexed by the value of the switch, so the enum and the array have to keep
    // the same order.
    Press(settings->toggles[static_cast<size_t>(c.which)].button, 0.15f);
    EXPECT_EQ(LocalSave::GetInt(c.key, -1), 0) << c.key;
  }
  EXPECT_FALSE(sound.bgSource->isPlaying());
  // Voices may still be ringing from earlier sounds, so the test asks that the number does not
  // grow, not that it is zero.
  const int voices = sound.soundSource->voicesPlaying();
  SoundMgr::Play(SoundNames::Coin);
  SoundMgr::Play(SoundNames::DoorKick);
  EXPECT_EQ(sound.soundSource->voicesPlaying(), voices);
  SoundMgr::Loop(SoundNames::Spray, true);
  EXPECT_FALSE(sound.Looping(SoundNames::Spray));
  const int64_t buzzes = Vibration::count();
  EXPECT_FALSE(Vibration::Vibrate(VibrationKind::DoorKick));
  EXPECT_EQ(Vibration::count(), buzzes);

  // All back on: the music resumes, effects, the spray and buzzes are heard again.
  for (size_t i = 0; i < settings->toggles.size(); ++i) Press(settings->toggles[i].button, 0.15f);
  EXPECT_TRUE(sound.bgSource->isPlaying());
  // The loop is requested afresh, since the request made while sound was off was refused.
  SoundMgr::Loop(SoundNames::Spray, true);
  EXPECT_TRUE(sound.Looping(SoundNames::Spray));
  SoundMgr::Play(SoundNames::Delivery);
  EXPECT_GT(sound.soundSource->voicesPlaying(), 0);
  EXPECT_TRUE(Vibration::Vibrate(VibrationKind::DoorKick));
  SoundMgr::Loop(SoundNames::Spray, false);
  EXPECT_FALSE(sound.Looping(SoundNames::Spray));
  EXPECT_EQ(LocalSave::GetInt("OpenSound", -1), 1);
}

// ---- pause -------------------------------------------------------------------------------------------

TEST_F(MetaWindowsTest, ThePauseButtonAndALostFocusBothFreezePlayUntilResume) {
  PlayerMgr& player = PlayerMgr::Instance();
  SoundMgr& sound = *SoundMgr::Live();
  sound.SetLoop(SoundNames::Spray, true);  // as if spraying when the button is pressed
  Press(Bar().btnPause);
  ASSERT_TRUE(Open("PauseWindow"));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(sound.Looping(SoundNames::Spray)) << "the hiss stops with play";
  // Noted after the pause has set in, so exact equality is fair: with a time scale of 0 the second
  // that follows adds nothing to game time.
  const float gameTime = engine::Time::time();
  const glm::vec3 at = player.trPlayer->position();
  Seconds(1.0f);
  EXPECT_EQ(engine::Time::time(), gameTime) << "play is frozen";
  EXPECT_EQ(player.trPlayer->position(), at);
  Press(PauseWindow::Instance()->btnResume);
  EXPECT_FALSE(Open("PauseWindow"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  platform_.SetFocus(false);
  // One frame is run so that the game can notice the lost focus.
  Frames(1);
  EXPECT_TRUE(Open("PauseWindow")) << "losing focus pauses the same way";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  platform_.SetFocus(true);
  Frames(30);
  EXPECT_TRUE(Open("PauseWindow")) << "coming back waits for the player";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Press(PauseWindow::Instance()->btnSettings);
  EXPECT_TRUE(Open("SettingWindow")) << "the settings open over the pause";
  // The settings lie over the pause window and are closed first, so that the next tap can reach
  // the resume button.
  Press(SettingWindow::Instance()->btnClose);
  Press(PauseWindow::Instance()->btnResume);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
