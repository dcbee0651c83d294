// The watering car's income while the game is closed: whole periods up to two hours, booked at the
// start on the calendar clock with the time last seen, and collected once, on a real save file.
#include "game/economy/AwayIncome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/core/StartUp.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/LevelIncome.h"
#include "game/economy/OwedGold.h"
#include "game/economy/WateringCarMgr.h"
#include "tests/helpers/KilledCopy.h"
#include "tests/helpers/TempFolder.h"

namespace {

// Amount is checked without a clock or a save. The figures fit 10 gold for each whole period of 33
// - 3 * level seconds: level 1 has 30 s periods, so 60 s gives 2 * 10 = 20 and 29 s gives nothing.
TEST(AwayIncomeAmount, WholePeriodsOfTheCarsLevelUpToTwoHours) {
  struct Case {
    const char* what;
    int32_t carLevel;
    int64_t seconds;
    int32_t gold;
  };
  // The time is held at 7200 s before it is divided into periods. Level 1 gives 240 periods and
  // 2400 gold, and 30 s more does not add a 241st. Level 4 has periods of 21 s: 7200 / 21 is 342
  // whole ones, so 3420. In the last row, multiplying before the cap would overflow even 64 bits.
  const Case cases[] = {
      {"never bought", 0, 3600, 0},
      {"a minute away: two periods of 30 s", 1, 60, 20},
      {"less than a period", 1, 29, 0},
      {"the cap exactly", 1, 2 * 3600, 2400},
      {"past the cap", 1, 2 * 3600 + 30, 2400},
      {"the cap at the top level, a payout every 3 s", 10, 2 * 3600, 24000},
      {"the clock went back", 3, -600, 0},
      {"a clock set far forward", 4, 40LL * 365 * 86400, 3420},
      {"a huge gap", 10, std::numeric_limits<int64_t>::max(), 24000},
  };
  for (const Case& c : cases) EXPECT_EQ(AwayIncome::Amount(c.carLevel, c.seconds), c.gold) << c.what;
}

// The same moment twice, as the clock gives it and as the save spells it: month first, no leading
// zeros, a 12-hour clock. The two must be changed together.
const engine::DateTime kSeen(2027, 1, 2, 9, 0, 0);
constexpr const char* kSeenText = "1/2/2027 9:00:00 AM";

// Each test plays one or more starts on a store in a real folder, so what one start writes is what
// the next one reads.
class AwayAtStart : public ::testing::Test {
 protected:
  void SetUp() override { Open(save_.path()); }
  // The override belongs to the clock, not to the fixture, so it would outlast the test and fix
  // the time for the ones that follow.
  void TearDown() override { engine::Clock::SetOverride(std::nullopt); }

  // A start of the game on the save in `folder`, as far as the gold and the stations.
  static void Open(const std::filesystem::path& folder) {
    // A test may call Open several times in one process. The store and the away income are renewed
    // first, and only then does StartUp load the gold and the stations, so that they read the
    // folder just opened.
    engine::Prefs::Reset();
    engine::Prefs::Use(engine::PrefsStore::Open(folder));
    AwayIncome::Renew();
    StartUp::Run(StartUp::Gold | StartUp::Stations);
  }
  // Puts the car at a level without paying for it. The record keeps its level in memory, so
  // InitData has to follow the write to the key; 0 stands for a car not bought.
  static void Buy(int32_t carLevel) {
    LocalSave::SetInt("WateringCarData0", carLevel);
    WateringCarMgr::Instance().InitData();
  }
  // BookAtStart takes no time and goes by the clock, so the override comes first. It stays in
  // force until the next BookAt or TearDown.
  static int32_t BookAt(const engine::DateTime& now) {
    engine::Clock::SetOverride(now);
    return AwayIncome::Instance().BookAtStart();
  }

  testing_support::TempFolder save_;
};

TEST_F(AwayAtStart, BooksTheTimeSinceTheCarWasLastSeenAndNeverMoreThanTheCapInAll) {
  struct Case {
    const char* what;
    int32_t carLevel;
    const char* stamp;  // the saved last-seen time; null: never written
    engine::DateTime now;
    // Gold booked by an earlier start and not collected yet, kept under AwayGold; 0 leaves the key
    // unwritten.
    int32_t owedBefore;
    // The whole amount owed after the booking, not just what this start added.
    int32_t owed;
    std::string stampAfter;
  };
  // The cap holds for the sum: 2390 owed and another 2400 earned still leave 2400. Level 2 has
  // periods of 27 s, so two hours hold 266 and give 2660. After an hour back the later stamp
  // stays, so that hour is not paid twice; after two days back the stamp moves to now, or the car
  // would earn nothing until the clock caught up.
  const Case cases[] = {
      {"never bought", 0, kSeenText, kSeen.AddDays(1), 0, 0, kSeenText},
      {"the first start with the car", 1, nullptr, kSeen, 0, 0, kSeenText},
      {"a minute away", 1, kSeenText, engine::DateTime(2027, 1, 2, 9, 1, 0), 0, 20, "1/2/2027 9:01:00 AM"},
      {"the cap", 1, kSeenText, engine::DateTime(2027, 1, 2, 11, 0, 0), 0, 2400, "1/2/2027 11:00:00 AM"},
      {"a clock set far forward", 2, kSeenText, engine::DateTime(2031, 6, 1), 0, 2660, "6/1/2031 12:00:00 AM"},
      {"an hour back: nothing, and the later time is waited for", 1, kSeenText,
       engine::DateTime(2027, 1, 2, 8, 0, 0), 0, 0, kSeenText},
      {"two days back: nothing, counted from now", 1, kSeenText, kSeen.AddDays(-2), 0, 0, "12/31/2026 9:00:00 AM"},
      {"not collected before, and a minute more", 1, kSeenText, engine::DateTime(2027, 1, 2, 9, 1, 0), 2000, 2020,
       "1/2/2027 9:01:00 AM"},
      {"not collected before, and another two hours", 1, kSeenText, engine::DateTime(2027, 1, 2, 11, 0, 0), 2390,
       2400, "1/2/2027 11:00:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one store, so the stamp and the owed gold of the row before must go, or the
    // row with no stamp would find one.
    engine::Prefs::Get().DeleteAll();
    Buy(c.carLevel);
    if (c.stamp) LocalSave::SetString("LastSeenTime", c.stamp);
    if (c.owedBefore) LocalSave::SetInt("AwayGold", c.owedBefore);
    EXPECT_EQ(BookAt(c.now), c.owed);
    // The returned amount and the saved one must agree, since a stop right after the booking
    // leaves just the saved one.
    EXPECT_EQ(LocalSave::GetInt("AwayGold", 0), c.owed);
    EXPECT_EQ(LocalSave::GetString("LastSeenTime", ""), c.stampAfter);
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 0) << "nothing is paid before it is collected";
  }
}

TEST_F(AwayAtStart, ALastSeenTimeThatIsNoDateIsSaidOnceAndCountsFromNow) {
  Buy(1);
  LocalSave::SetString("LastSeenTime", "soon");
  // Capturing begins before the first booking and lasts through both, so the count at the end
  // covers the two together.
  engine::LogCapture log;
  EXPECT_EQ(BookAt(kSeen), 0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "LastSeenTime holds \"soon\", which is not a date; the time away counts from now"));
  EXPECT_EQ(LocalSave::GetString("LastSeenTime", ""), kSeenText);
  // The first booking replaced the unreadable text with a proper stamp. This one therefore counts
  // a minute, two periods of 30 s, and has nothing more to complain about.
  EXPECT_EQ(BookAt(engine::DateTime(2027, 1, 2, 9, 1, 0)), 20);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

// A stop at any moment pays the away gold once: with the window open it is still owed, and once
// collected it is in the gold and owed no more.
TEST_F(AwayAtStart, AStopBeforeOrAfterCollectingPaysOnce) {
  // The gold manager holds its amount in memory, so Init must read the 50 in before anything is
  // added to it.
  LocalSave::SetInt("Gold", 50);
  CurrencyMgr::Instance().Init();
  Buy(1);
  LocalSave::SetString("LastSeenTime", kSeenText);
  // One hour at level 1 is 120 periods of 30 s, so 1200. The rest of the test means nothing
  // without it, hence the assert.
  ASSERT_EQ(BookAt(engine::DateTime(2027, 1, 2, 10, 0, 0)), 1200);
  testing_support::TempFolder shown, collected;
  // Taken between booking and collecting: this copy has 50 gold and 1200 owed. The second copy,
  // taken after collecting, has 1250 and nothing owed.
  testing_support::CopyAsKilled(save_.path(), shown.path());
  // Empties the level's pay first, so that the zero checked below speaks for the collecting alone.
  LevelIncome::Instance().Reset();
  EXPECT_EQ(OwedGold::CollectAway(), 1200);
  EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1250);
  EXPECT_EQ(LevelIncome::Instance().Gold(), 0) << "not the level's pay";
  EXPECT_EQ(OwedGold::CollectAway(), 0) << "once";
  testing_support::CopyAsKilled(save_.path(), collected.path());

  Open(shown.path());
  // The clock stands at the very time saved in the copy, so no period is added and the 1200 can
  // come only from the saved AwayGold.
  EXPECT_EQ(BookAt(engine::DateTime(2027, 1, 2, 10, 0, 0)), 1200) << "still owed, not booked again";
  EXPECT_EQ(OwedGold::CollectAway(), 1200);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 1250);

  Open(collected.path());
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 1250);
  // The stamp was saved along with the payment, so the same hour is not earned a second time.
  EXPECT_EQ(BookAt(engine::DateTime(2027, 1, 2, 10, 0, 0)), 0);
  EXPECT_EQ(OwedGold::CollectAway(), 0);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 1250);
}

}  // namespace
