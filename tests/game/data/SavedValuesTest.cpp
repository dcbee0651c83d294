// Values the save holds outside what the game can play (a hand-edited or damaged save): each is brought
// into its range as start-up reads it, with one error line naming its key, and gold and the counters
// stop at their ends instead of wrapping. The real start scene runs on an in-memory save.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "game/GameComponents.h"
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/FireEngineMgr.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/LevelMgr.h"
#include "game/meta/GradeMgr.h"
#include "game/meta/SignMgr.h"

namespace {

// Starts the real game on a damaged save and checks what became of each value. A case's keys are
// written first, as start-up is what reads and corrects them; then the start scene is loaded and
// run for the case's time. The captured log must hold one line for the corrected key, or none at
// all, and the case's own check then looks at the managers and the save. Engine and prefs are
// global, so the fixture resets both around each case.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

int32_t Gold() { return CurrencyMgr::Instance().Gold(); }

struct SavedCase {
  // Also becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  std::vector<std::pair<std::string, int32_t>> save;
  // The key whose value start-up must correct, with its error line; empty when none is out of range.
  const char* corrected;
  float seconds;  // played after start-up
  std::function<void()> check;
};

// Shown by name in test listings, not as bytes.
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

// Every person of every room a layout can have, freed: the level is won as start-up builds it.
std::vector<std::pair<std::string, int32_t>> EveryoneFreed(std::vector<std::pair<std::string, int32_t>> save) {
  // Adds 64 flags, Human_0_0 to Human_7_7, behind the entries the case already has.
  for (int room = 0; room < 8; ++room) {
    for (int person = 0; person < 8; ++person) {
      save.emplace_back("Human_" + std::to_string(room) + "_" + std::to_string(person), 1);
    }
  }
  return save;
}

class SavedValues : public ::testing::TestWithParam<SavedCase> {
 protected:
  void SetUp() override {
    engine::AudioDevice::UseSilent();
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
    RegisterGameComponents();
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  }
  // The prefs are emptied after the engine, so anything the scene saves while it is taken down is
  // wiped too.
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
  }
};

TEST_P(SavedValues, AreBroughtIntoRangeWhereTheyEnter) {
  const SavedCase& c = GetParam();
  for (const auto& [key, value] : c.save) LocalSave::SetInt(key, value);
  // Capturing starts after the writes, so the lines counted below come from start-up and play
  // alone.
  engine::LogCapture log;
  auto scene = engine::Resources::LoadTemplate("Scenes/Start");
  ASSERT_NE(scene, nullptr);
  scene->InstantiateAsScene();
  // One frame is the least, so a case of 0 seconds still starts up. At 3.2 seconds it is 1 + 192 =
  // 193 frames.
  for (int i = 0; i < 1 + static_cast<int>(c.seconds * 60.0f); ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);

  const std::string corrected = std::string("The save's \"") + c.corrected + "\" holds ";
  if (*c.corrected != '\0') {
    int lines = 0;
    // Only a line that begins with the quoted key counts. Two would mean that the value was
    // corrected twice, none that it got in unnoticed.
    for (const auto& entry : log.entries()) {
      if (entry.level == engine::LogLevel::Error && entry.text.rfind(corrected, 0) == 0) ++lines;
    }
    EXPECT_EQ(lines, 1) << "one line names the corrected " << c.corrected;
  } else {
    EXPECT_FALSE(log.HasPart(engine::LogLevel::Error, "The save's")) << "nothing was out of range";
  }
  c.check();
}

// Each row gives the name, the saved keys, the corrected key, the seconds played and the check. An
// empty corrected key demands that no correction is logged at all.
const SavedCase kCases[] = {
    {"LevelAtTheTopIsWonWithoutWrapping", EveryoneFreed({{"Level", kMax}}), "Level", 0.0f,
     [] {
       // The win would step past the top, so the level must stay at MaxLevel both in memory and in
       // the save.
       EXPECT_EQ(LevelMgr::Instance().Level(), LevelMgr::MaxLevel) << "the highest level is played again";
       EXPECT_EQ(LocalSave::GetInt("Level", 0), LevelMgr::MaxLevel);
       EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1) << "it was won";
     }},
    {"LevelBelowOneStartsAtOne", {{"Level", kMin}}, "Level", 0.0f,
     [] { EXPECT_EQ(LevelMgr::Instance().Level(), 1); }},
    {"FollowersBeyondALevelArePaidAsAFullLine", {{"PeopleNumber", kMax}, {"Gold", 0}}, "PeopleNumber", 0.0f,
     [] {
       // The first layout holds fewer people than the longest line (3 + 5).
       EXPECT_EQ(Gold(), 800);
       // The count is cleared once paid, so the next start doesn't pay the same people again.
       EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 0);
     }},
    {"FollowersAndWalkersTogetherAreOwedNoMoreThanALine",
     {{"PeopleNumber", 5}, {"PeopleDelivering", kMax}, {"Gold", 0}}, "PeopleDelivering", 0.0f,
     [] {
       // The limit of 8 holds for both counts together: 5 followers leave room for 3 walkers, and
       // 8 people at 100 each make 800. Five is in range by itself, so only the walkers' key is
       // logged.
       EXPECT_EQ(Gold(), 800);
       EXPECT_EQ(LocalSave::GetInt("PeopleDelivering", -1), 0);
     }},
    {"NegativeFollowersTakeNoGold", {{"PeopleNumber", -3}, {"PeopleDelivering", -4}, {"Gold", 500}}, "PeopleNumber",
     0.0f,
     [] {
       // Neither count may turn into a negative payment: the 500 stays whole.
       EXPECT_EQ(Gold(), 500);
       EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 0);
       EXPECT_EQ(LocalSave::GetInt("PeopleDelivering", -1), 0) << "cleared as a paid count is";
     }},
    {"AWateringCarPastItsTopPaysAtTheTopsRate", {{"WateringCarData0", 11}, {"Gold", 0}}, "WateringCarData0", 1.0f,
     [] {
       // Level 11 is used as 10 in memory only, as the last check of this case shows.
       EXPECT_EQ(WateringCarMgr::Instance().GetCurData()->DataLevel(), 10);
       EXPECT_EQ(Gold(), 0) << "the top pays every 3 s, not every frame";
       EXPECT_EQ(LocalSave::GetInt("WateringCarData0", 0), 11) << "the save keeps what it holds";
     }},
    {"AWateringCarAtTheIntsTopPaysAtTheTopsRate", {{"WateringCarData0", kMax}, {"Gold", 0}}, "WateringCarData0",
     3.2f, [] { EXPECT_EQ(Gold(), 10); }},
    {"ANegativeUpgradeCostsTheFirstLevelsPrice", {{"EquipData0", -5}, {"Gold", 100}}, "EquipData0", 0.0f,
     [] {
       // A reference to the live upgrade, so the level read after the purchase is the bought one.
       BaseDataInfo& equip = *FireEngineMgr::Instance().GetCurData().equipDataInfo;
       EXPECT_EQ(equip.DataLevel(), 0);
       // The price equals the gold of this case, so the purchase must leave exactly 0; a negative
       // price would have added gold.
       EXPECT_EQ(equip.GetCost(), 100);
       equip.TryUpgrade();
       EXPECT_EQ(Gold(), 0) << "a purchase takes its price";
       EXPECT_EQ(equip.DataLevel(), 1);
     }},
    {"NegativeGoldIsNone", {{"Gold", -50}}, "Gold", 0.0f, [] { EXPECT_EQ(Gold(), 0); }},
    {"GoldAtTheTopStaysThere", {{"Gold", kMax}, {"WateringCarData0", 10}}, "", 3.2f,
     [] { EXPECT_EQ(Gold(), kMax) << "the car's pay does not wrap the gold"; }},
    {"TheLevelsPayAtTheTopStaysThere", {{"LevelGold", kMax}, {"WateringCarData0", 10}}, "", 3.2f,
     [] {
       // In 3.2 seconds the car pays once, at 3 seconds, and its top rate is 10. The level's own
       // sum is already full and stays there instead of turning negative.
       EXPECT_EQ(Gold(), 10);
       EXPECT_EQ(LocalSave::GetInt("LevelGold", 0), kMax);
     }},
    {"TheStartCounterAtTheTopStaysThere", {{"TarnicBundle_GameCount", kMax}}, "", 0.0f,
     [] { EXPECT_EQ(AnalyticsStorageHelper::GetGameCount(), kMax); }},
    {"AGradeAtTheIntsTopKeepsItsThresholdDefined", {{"Grade", kMax}}, "Grade", 0.0f,
     [] {
       EXPECT_EQ(GradeMgr::Instance().CurGrade(), GradeMgr::MaxGrade);
       // With the grade held at MaxGrade, the product stays within the int; multiplied by kMax it
       // could overflow.
       EXPECT_EQ(GradeMgr::Instance().MaxExp(), GradeMgr::DefaultMaxExp + GradeMgr::MaxGrade * GradeMgr::GradeMaxExp);
     }},
    {"SignedDaysAtTheIntsTopCanStillBeCountedOn", {{"SignInDay", kMax}, {"Gold", 0}}, "SignInDay", 0.0f,
     [] {
       // Held below the int's end, so the list can still add to the day without overflow.
       EXPECT_EQ(SignMgr::Instance().SignDay(), SignMgr::kMaxSignDay);
       SignMgr::Instance().RefreshList();
       // So many days lie behind that no entry of the rebuilt list may still be open.
       for (const auto& info : SignMgr::Instance().signInfoList) EXPECT_EQ(info->signState, SignState::Signed);
     }},
};

// The case's name replaces the index, so a failure reads as .../NegativeGoldIsNone instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Save, SavedValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

}  // namespace
