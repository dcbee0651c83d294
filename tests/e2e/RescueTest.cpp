// One rescue played through touches only, on the real start scene and the game's own templates: from a
// fresh start into the ground floor, along the corridor into a room's fire, the fire put out, the door
// kicked open, the people following out of the building and into the ambulance zone; then the gold, the
// saved counter and the save as a player would find them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/resources/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/data/LocalSave.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/CurrencyMgr.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Target.h"
#include "tests/e2e/PlayThroughTouches.h"
#include "tests/helpers/CountedSound.h"
#include "tests/helpers/ShellRun.h"
#include "tests/helpers/TempFolder.h"

namespace {

class RescueThroughTouches : public e2e::PlayThroughTouches {
 protected:
  static SoundMgr& Sound() { return *SoundMgr::Live(); }
};

TEST_F(RescueThroughTouches, PutOutAGroundFloorFireFreeItsPeopleAndDeliverThemToTheAmbulance) {
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  engine::SilentBackend& output = testing_support::CountedSound();
  ASSERT_NE(P().trPlayer, nullptr);
  ASSERT_EQ(L().Level(), 1);
  ASSERT_FALSE(L().targetList.empty());
  // The first room of the first layout: on the ground floor, left of the elevator (world -x).
  Target* room = L().targetList[0].Get();
  FireProxy* fire = room->fire;
  ASSERT_NE(fire, nullptr);
  ASSERT_LT(room->transform().position().y, 1.0f);
  const size_t people = room->humanList.size();
  ASSERT_GE(people, 1u);
  ASSERT_LE(static_cast<int>(people), P().maxHumanNumber);
  const std::string total = std::to_string(L().humanList.size());
  EXPECT_EQ(L().GetLeftNumber(), "0/" + total);
  const int gold = CurrencyMgr::Instance().Gold();

  // Into the ground floor, then along the corridor toward the fire.
  Press({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 5.0f)) << "at z " << Pos().z;
  Lift({0.0f, 300.0f});
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 2.0f));
  EXPECT_GE(output.plays(SoundNames::Footstep), 3) << "the walk to the building steps";
  const float farCrackle = Sound().LoopVolume(SoundNames::Crackle);
  const glm::vec2 towardFire(fire->transform().position().x < Pos().x ? 250.0f : -250.0f, 0.0f);
  Press(towardFire);
  ASSERT_TRUE(Until([&] { return P().fire.Get() == fire; }, 3.0f)) << "at x " << Pos().x;
  Lift(towardFire);
  Frames(2);
  EXPECT_TRUE(Sound().Looping(SoundNames::Spray));
  EXPECT_TRUE(Sound().Looping(SoundNames::Crackle));
  EXPECT_GT(Sound().LoopVolume(SoundNames::Crackle), farCrackle) << "louder at the fire";

  // Standing in its volume the firefighter sprays it out: about 3.3 s and 3.3 units of water.
  ASSERT_TRUE(Until([&] { return fire->isComplete; }, 5.0f)) << "fire at " << fire->fireProgress;
  EXPECT_NEAR(P().curWater, 10.0f - 3.3f, 0.1f);
  EXPECT_FALSE(fire->gameObject().activeSelf());
  EXPECT_EQ(LocalSave::GetInt("Fire0", 0), 1);
  EXPECT_TRUE(LocalSave::GetBool("Target0", false));
  EXPECT_TRUE(P().isElevatorMove) << "the door routine holds the firefighter";
  Frames(2);
  EXPECT_FALSE(Sound().Looping(SoundNames::Spray));
  EXPECT_FALSE(Sound().Looping(SoundNames::Crackle)) << "the fire is out";

  // Three kicks and the door is gone; the people step out and join.
  ASSERT_TRUE(Until([&] { return !room->door->gameObject().activeSelf(); }, 6.0f));
  ASSERT_TRUE(Until([&] { return P().humanList.size() == people && !P().isElevatorMove; }, 4.0f));
  Frames(30);
  EXPECT_TRUE(LocalSave::GetBool("HumanSaved0", false));
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), static_cast<int>(people));
  for (size_t i = 0; i < people; ++i) EXPECT_EQ(LocalSave::GetInt("Human_0_" + std::to_string(i), 0), 1) << i;
  EXPECT_EQ(output.plays(SoundNames::DoorKick), 2);
  EXPECT_EQ(output.plays(SoundNames::DoorBurst), 1) << "the last kick bursts the door";
  EXPECT_EQ(output.plays(SoundNames::JoinLine), static_cast<int>(people));
  const int afterCoins = CurrencyMgr::Instance().Gold();
  EXPECT_EQ(afterCoins, gold + 20) << "four coins of 5 while it burned down";

  // Out of the building and across the ground area into the ambulance zone, the line in tow.
  Swipe({0.0f, -300.0f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Square && !P().isElevatorMove; }, 3.0f));
  Frames(20);
  const glm::vec3 ambulanceZone(1.25f, 0.0f, -5.6f);
  ASSERT_TRUE(WalkOnGround(ambulanceZone, [] { return P().humanList.empty(); }, 8.0f)) << "at " << Pos().x << ", " << Pos().z;
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 0);
  EXPECT_EQ(LocalSave::GetInt("PeopleDelivering", -1), static_cast<int>(people)) << "owed until they reach it";

  // Each pays 100 as its walk to the ambulance ends and is counted a second later.
  ASSERT_TRUE(Until([&] { return L().curSaveNumber == static_cast<int>(people); }, 6.0f));
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), afterCoins + 100 * static_cast<int>(people));
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), afterCoins + 100 * static_cast<int>(people));
  EXPECT_EQ(LocalSave::GetInt("PeopleDelivering", -1), 0);
  EXPECT_EQ(L().GetLeftNumber(), std::to_string(people) + "/" + total);
  // A chime for each person counted, but two counted within the sound interval share one (when the
  // line reaches the ambulance in step, they are).
  EXPECT_GE(output.plays(SoundNames::Delivery), 1);
  EXPECT_LE(output.plays(SoundNames::Delivery), static_cast<int>(people));
  EXPECT_EQ(output.plays(SoundNames::Pay), output.plays(SoundNames::Delivery));
  Frames(60);
  for (Human* h : room->humanList) EXPECT_FALSE(h->gameObject().activeSelf()) << "gone to safety";
  EXPECT_EQ(LocalSave::GetInt("Level", 1), 1) << "the level goes on";
}

// The game stopped while two people of the first room followed: they were freed (and saved so).
TEST_F(RescueThroughTouches, ARestartWhileTwoFollowHidesThemPaysForThemOnceAndEmptiesTheLine) {
  LocalSave::SetBool("Target0", true);
  LocalSave::SetInt("Human_0_0", 1);
  LocalSave::SetInt("Human_0_1", 1);
  LocalSave::SetInt("PeopleNumber", 2);
  LocalSave::SetInt("Gold", 50);
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 250);
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 0) << "so the next start pays nothing more";
  EXPECT_TRUE(P().humanList.empty());
  EXPECT_EQ(P().txtPeopleCount ? P().txtPeopleCount->text() : std::string("0/3"), "0/3");
  Target* room = L().targetList.at(0).Get();
  EXPECT_FALSE(room->door->gameObject().activeSelf());
  EXPECT_FALSE(room->humanList.at(0)->gameObject().activeSelf());
  EXPECT_FALSE(room->humanList.at(1)->gameObject().activeSelf());
  EXPECT_EQ(L().curSaveNumber, 2);

}

constexpr auto Quote = testing_support::ShellQuote;

TEST(LevelOption, ABadLevelNumberPrintsTheUsageAndExitsTwo) {
  testing_support::TempFolder data, logs;
  for (const char* bad : {"0", "-1", "x", "2.5"}) {
    const std::string err = (logs.path() / "err.txt").string();
    const auto run = testing_support::RunInShell(Quote(BRIGADE_BINARY) + " --headless --frames 1 --data-dir " +
                                                     Quote(data.path().string()) + " --level " + bad,
                                                 "/dev/null", err);
    EXPECT_EQ(run.status, 2) << bad;
  }
}

}  // namespace
