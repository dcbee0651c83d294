// Fires and the water tank: the arithmetic of spraying, coins per fifth, refilling, the red marker and
// the warning, the busy flag, walking in and out of a fire's volume, and fires that stay out.
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/OwedGold.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/Target.h"
#include "game/data/SoundNames.h"
#include "tests/game/gameplay/LevelFixture.h"
#include "tests/helpers/CountedSound.h"

namespace level_test {
namespace {

// Checks how spraying turns water and time into a smaller fire, coins and saved progress. The
// tests hand a fire straight to the player through the helpers, or walk the player into its
// volume, then run frames and compare tank, fire size, gold and save keys. Player, level, window
// counters and save are shared by the helpers, so coins and gold are measured as differences from
// a value read beforehand. After a restart, fires are looked up afresh, and a player is made again
// where one is needed.
constexpr float kDt = 1.0f / 64.0f;

class FireTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    StartGame();
    player = MakePlayer({0.0f, 0.4f, -8.0f});
    Frame();
  }
  // Sprays `fire` from where the player stands (its volume is not needed for the arithmetic).
  static void Spray(FireProxy* fire, float seconds, float dt = kDt) {
    // The fire stays the player's current one when this returns, so a caller that wants a pause
    // must call RemoveFire() itself.
    Player().AddFire(fire);
    RunFor(seconds, dt);
  }
  // Sprays until the fire sends its next coin.
  static void SprayUntilACoin(FireProxy* fire) {
    const int64_t coins = MainWindowHooks::coinsSent();
    Player().AddFire(fire);
    // At 0.3 of the fire a second, a fifth takes about 0.67 s or 43 frames, so the 1000-frame
    // limit is only reached when no coin comes.
    for (int i = 0; i < 1000 && MainWindowHooks::coinsSent() == coins; ++i) Frame(kDt);
    // Letting go before the check keeps the fire from earning a second coin while the caller runs
    // time on.
    Player().RemoveFire();
    ASSERT_EQ(MainWindowHooks::coinsSent(), coins + 1);
  }
  // Ends when the fire is out, the tank is empty or the frame limit is hit, so callers must check
  // isComplete to know which. A fire already marked complete gets no frame at all.
  static int SprayUntilOut(FireProxy* fire, float dt = kDt) {
    Player().AddFire(fire);
    int frames = 0;
    while (!fire->isComplete && Player().curWater > 0.0f && frames < 100000) {
      Frame(dt);
      ++frames;
    }
    return frames;
  }
  // Frees a fire from its room, so putting it out starts no rescue.
  static FireProxy* LoneFire(int index) {
    FireProxy* f = Level().fireList.at(index).Get();
    f->target = nullptr;
    return f;
  }
  engine::SceneObject* player = nullptr;
};

TEST_F(FireTest, AFullTankPutsOutThreeFullFiresAtTheFirstRateAndNotAFourth) {
  // The layout is chosen from the save when the level is built, so the key has to be set before
  // the restart.
  LocalSave::SetInt("Level", 2);  // layout 2 has three fires; a fourth is made below
  Restart();
  player = MakePlayer({0.0f, 0.4f, -8.0f});
  std::vector<FireProxy*> fires = {LoneFire(0), LoneFire(1), LoneFire(2)};
  for (FireProxy* f : fires) SprayUntilOut(f);
  for (FireProxy* f : fires) EXPECT_TRUE(f->isComplete);
  // 0.99 / 0.3 = 3.3 s and units each, plus the sprayed frame on which the fire goes out.
  EXPECT_GT(Player().curWater, 0.0f);
  // The tank holds 10 and three fires need at least 3 * 3.3 = 9.9, so no more than 0.1 can be
  // left. Spraying in whole frames only lowers that.
  EXPECT_LE(Player().curWater, 0.1f + 1e-4f);

  // The flag must be cleared or SprayUntilOut() would return at once; size and visibility are put
  // back as well, since a fire that goes out is hidden.
  fires[0]->isComplete = false;
  fires[0]->fireProgress = 1.0f;
  fires[0]->gameObject().SetActive(true);
  SprayUntilOut(fires[0]);
  EXPECT_FALSE(fires[0]->isComplete) << "the tank runs dry first";
  // The last 0.1 of water lasts at most about 0.1 s, which takes roughly 0.03 off the fire.
  EXPECT_GT(fires[0]->fireProgress, 0.9f);
  EXPECT_LE(Player().curWater, 0.0f);
}

TEST_F(FireTest, AFireSprayedFromFullToOutPaysFourCoinsOfFiveHoweverTheSprayingIsSplit) {
  struct Case {
    float dt;
    float visit;  // seconds per visit before walking off for a moment; 0: one visit
  };
  // A 0.45 s visit removes about 0.135, less than a fifth, so coins depend on progress carried
  // over between visits; a 1.1 s visit removes about 0.33 and crosses a fifth within one visit.
  for (Case c : {Case{1.0f / 60.0f, 0.0f}, Case{1.0f / 32.0f, 0.0f}, Case{1.0f / 60.0f, 0.45f}, Case{0.02f, 1.1f}}) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " visit " << c.visit);
    // The previous case saved this fire as out; without the reset the restart would bring it back
    // complete and no coin would be sent.
    LocalSave::SetInt("Fire0", 0);
    Restart();
    player = MakePlayer({0.0f, 0.4f, -8.0f});
    // The loop below has no frame limit and would never end on a dry tank, so the tank gets far
    // more than the 3.3 units needed.
    Player().maxWater = Player().curWater = 100.0f;
    FireProxy* fire = LoneFire(0);
    const int gold = Gold();
    const int64_t coins = MainWindowHooks::coinsSent();
    while (!fire->isComplete) {
      if (c.visit > 0.0f) {
        Spray(fire, c.visit, c.dt);
        Player().RemoveFire();
        RunFor(0.2f, c.dt);
      } else {
        SprayUntilOut(fire, c.dt);
      }
    }
    EXPECT_EQ(MainWindowHooks::coinsSent() - coins, 4);
    // Gold rises when a coin lands, not when it is sent, so the coins in flight get time to
    // arrive.
    RunFor(1.6f, c.dt);
    EXPECT_EQ(Gold(), gold + 20);
  }
}

// A coin is the player's from the moment it leaves the fire: owed in the save until it lands, then paid
// once; a stop while it flies pays it at the next start instead.
TEST_F(FireTest, ACoinIsOwedWhileItFliesAndPaidOnLandingOrAtTheNextStartIfTheGameStops) {
  FireProxy* fire = LoneFire(0);
  const int gold = Gold();
  SprayUntilACoin(fire);
  EXPECT_EQ(Gold(), gold) << "the coin is on its way";
  EXPECT_EQ(LocalSave::GetInt("OwedGold", 0), FireProxy::CoinGold);
  RunFor(FireProxy::CoinDelay + 0.1f, kDt);
  EXPECT_EQ(Gold(), gold + FireProxy::CoinGold);
  // The default of -1 tells a debt stored as 0 from a key that was never written.
  EXPECT_EQ(LocalSave::GetInt("OwedGold", -1), 0);

  SprayUntilACoin(fire);
  Restart();  // the game stops with the coin in the air
  RunFor(FireProxy::CoinDelay + 0.1f, kDt);
  EXPECT_EQ(Gold(), gold + FireProxy::CoinGold) << "its landing went with the game";
  OwedGold::PayAll();  // the player's start-up
  EXPECT_EQ(Gold(), gold + 2 * FireProxy::CoinGold);
  EXPECT_EQ(LocalSave::GetInt("OwedGold", -1), 0);
}

TEST_F(FireTest, RefillRunsAtFiveTimesTheRateAndStopsItselfWhenFull) {
  struct Case {
    int equipLevel;
    float perSecond;
  };
  engine::SilentBackend& sound = testing_support::CountedSound();
  for (Case c : {Case{0, 1.5f}, Case{1, 2.0f}, Case{5, 4.0f}, Case{10, 6.5f}}) {
    SCOPED_TRACE(c.equipLevel);
    // Refill is five times this rate: level 0 gives 5 * 0.3 = 1.5 a second, level 10 gives 5 * 1.3
    // = 6.5.
    Player().reduceWaterSpeed = 0.3f + 0.1f * static_cast<float>(c.equipLevel);
    // The fastest case adds 13 units in two seconds, which would fill a tank of 10 and stop the
    // refill early.
    Player().maxWater = 100.0f;
    Player().curWater = 0.0f;
    Player().ChangeAddWaterState(true);
    RunFor(2.0f, kDt);
    EXPECT_NEAR(Player().curWater / 2.0f, c.perSecond, 0.01f);
    Player().ChangeAddWaterState(false);
  }

  Player().reduceWaterSpeed = 0.3f;
  Player().maxWater = 10.0f;
  Player().curWater = 9.99f;
  Player().ChangeAddWaterState(true);
  EXPECT_TRUE(Player().goDrop->activeSelf());
  EXPECT_TRUE(Player().goWaterCircle->activeSelf());
  Frame(kDt);  // 9.99 + 0.023: over the top, and shown as full
  EXPECT_GT(Player().curWater, 10.0f);
  EXPECT_TRUE(Player().isAddWater);
  // The refill ends one frame after the tank passes its limit, and the small excess stays in
  // curWater.
  Frame(kDt);
  EXPECT_FALSE(Player().isAddWater);
  EXPECT_FALSE(Player().goDrop->activeSelf());
  EXPECT_FALSE(Player().goWaterCircle->activeSelf());
  const float full = Player().curWater;
  RunFor(1.0f, kDt);
  EXPECT_FLOAT_EQ(Player().curWater, full) << "it starts again only on entering the zone anew";
  // Four rate cases and the top-up make five starts.
  EXPECT_EQ(sound.plays(SoundNames::Refill), 5) << "one gush at each start of a refill";
  Player().ChangeAddWaterState(true);
  EXPECT_EQ(sound.plays(SoundNames::Refill), 5) << "not for a full tank";
}

TEST_F(FireTest, RefillDropsFlyFromTheEngineToAboveTheFirefighterAndGoBackToThePool) {
  Player().curWater = 0.0f;
  Player().ChangeAddWaterState(true);
  RunFor(1.0f, kDt);
  // Drops in flight and drops at rest are both children of the pool, so the active flag alone
  // tells them apart.
  auto drops = [] {
    int flying = 0, waiting = 0;
    engine::Transform* pool = ObjectPool::Instance().PoolTrans();
    for (int i = 0; i < pool->childCount(); ++i) {
      engine::SceneObject& o = pool->GetChild(i)->gameObject();
      if (o.name() != "Water(Clone)") continue;
      (o.activeSelf() ? flying : waiting)++;
    }
    return std::pair{flying, waiting};
  };
  auto [flying, waiting] = drops();
  EXPECT_GE(flying, 4) << "about ten a second, each for half a second";
  EXPECT_LE(flying, 6);
  EXPECT_LE(flying + waiting, 7) << "landed drops are reused";
  Player().ChangeAddWaterState(false);
  // Longer than the half second of flight, so the last drop launched has landed too.
  RunFor(0.6f, kDt);
  EXPECT_EQ(drops().first, 0) << "every drop landed and went back";
  const int made = drops().second;
  Player().ChangeAddWaterState(true);
  RunFor(1.0f, kDt);
  EXPECT_EQ(drops().first + drops().second, made) << "the pool's drops are reused";
}

TEST_F(FireTest, AnEmptyTankShowsRedAnywhereAndTheWarningOnlyInTheBuilding) {
  FireProxy* fire = LoneFire(0);
  struct Case {
    PlayerState state;
    bool warning;
  };
  for (Case c : {Case{PlayerState::Square, false}, Case{PlayerState::Elevator, false}, Case{PlayerState::Building, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    Player().CloseWarning();
    MainWindowHooks::ShowRed(false);
    Player().state = c.state;
    Player().curWater = 0.0f;
    const float before = fire->fireProgress;
    Spray(fire, 0.1f);
    EXPECT_TRUE(MainWindowHooks::gauge().red);
    EXPECT_EQ(Player().trCanvasContainer->gameObject().activeSelf(), c.warning);
    EXPECT_FLOAT_EQ(fire->fireProgress, before) << "no water, no spraying";
    Player().ChangeAddWaterState(true);  // the refill clears both
    EXPECT_FALSE(MainWindowHooks::gauge().red);
    EXPECT_FALSE(Player().trCanvasContainer->gameObject().activeSelf());
    // Stops the refill so that the next case's tank stays empty while it sprays.
    Player().ChangeAddWaterState(false);
  }
}

TEST_F(FireTest, NoWaterIsUsedAndNoFireReducedWhileAScriptedMoveRuns) {
  FireProxy* fire = LoneFire(0);
  Player().isElevatorMove = true;
  Spray(fire, 1.0f);
  EXPECT_FLOAT_EQ(Player().curWater, 10.0f);
  EXPECT_FLOAT_EQ(fire->fireProgress, 1.0f);
  Player().isElevatorMove = false;
  Spray(fire, 1.0f);
  // One second costs 1 unit of water and 0.3 of the fire; the tolerances allow for a frame more or
  // less, 0.016 and 0.005.
  EXPECT_NEAR(Player().curWater, 9.0f, 0.02f);
  EXPECT_NEAR(fire->fireProgress, 0.7f, 0.01f);
}

TEST_F(FireTest, WalkingOutOfAFireStopsTheSprayAndWalkingBackResumesAtItsRemainingSize) {
  FireProxy* fire = LoneFire(0);  // room A on the ground floor, left of the centre
  const glm::vec3 inFront = fire->transform().position() + glm::vec3(0.0f, -0.1f, 0.0f);
  engine::Transform& cam = Player().camera->transform();
  player->transform().SetPosition(inFront + glm::vec3(1.0f, 0.0f, 0.0f));  // the fire is to the left
  RunFor(1.0f, kDt);
  ASSERT_EQ(Player().fire.Get(), fire) << "entering the volume makes it the current fire";
  EXPECT_LT(fire->fireProgress, 0.8f);
  EXPECT_TRUE(fire->goSteam->activeSelf());
  EXPECT_NEAR(cam.localPosition().x, -1.0f, 1e-3f) << "the view shifts toward the fire";
  EXPECT_NEAR(fire->fire->localScale().x, fire->originScale.x * fire->fireProgress, 1e-4f);

  player->transform().SetPosition(inFront + glm::vec3(0.0f, 0.0f, 5.0f));
  Frame(kDt);
  Frame(kDt);
  EXPECT_EQ(Player().fire.Get(), nullptr);
  EXPECT_FALSE(fire->goSteam->activeSelf());
  const float left = fire->fireProgress;
  const float water = Player().curWater;
  RunFor(0.5f, kDt);
  EXPECT_NEAR(cam.localPosition().x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(fire->fireProgress, left) << "it does not grow back";
  EXPECT_FLOAT_EQ(Player().curWater, water);

  player->transform().SetPosition(inFront + glm::vec3(-1.0f, 0.0f, 0.0f));  // now the fire is to the right
  RunFor(0.5f, kDt);
  EXPECT_EQ(Player().fire.Get(), fire);
  EXPECT_LT(fire->fireProgress, left);
  // Half a second removes 0.15, and the extra 0.01 covers about two frames. A larger loss would
  // mean the fire had shrunk while the player was away.
  EXPECT_GT(fire->fireProgress, left - 0.16f);
  EXPECT_NEAR(cam.localPosition().x, 1.0f, 1e-3f);
}

TEST_F(FireTest, AFireThatIsOutStaysHiddenAndItsDoorOpenAfterARestart) {
  // Taken with its room still attached, unlike LoneFire(), because the rescue and the door are
  // part of what is checked.
  FireProxy* fire = Level().fireList.at(0).Get();
  SprayUntilOut(fire);
  ASSERT_TRUE(fire->isComplete);
  EXPECT_FALSE(fire->gameObject().activeSelf());
  EXPECT_EQ(Player().fire.Get(), nullptr);
  EXPECT_EQ(LocalSave::GetInt("Fire0", 0), 1);
  EXPECT_TRUE(LocalSave::GetBool("Target0", false)) << "the room's rescue has begun";
  Restart();
  EXPECT_TRUE(Level().fireList.at(0)->isComplete);
  EXPECT_FALSE(Level().fireList.at(0)->gameObject().activeSelf());
  EXPECT_FALSE(Level().targetList.at(0)->door->gameObject().activeSelf());
  EXPECT_TRUE(Level().fireList.at(1)->gameObject().activeSelf());
}

}  // namespace
}  // namespace level_test
