// The level's pay: gains count, spending does not, gifts kept outside do not, it lives in the save, and a
// win keeps it for its window while the save starts the next level's from nothing.
#include "game/economy/LevelIncome.h"

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "game/core/StartUp.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace {

class LevelIncomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Reset();
    StartUp::Run(StartUp::Gold | StartUp::Income);
    LevelIncome::Instance().Reset();
  }
  void TearDown() override {
    LevelIncome::Instance().Clear();
    engine::Prefs::Reset();
  }
  static void Change(int by) { CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() + by); }
};

TEST_F(LevelIncomeTest, GainsFromPlayCountAndNothingElseDoes) {
  struct Step {
    int change;
    bool outside;
    int total;  // the level's pay after the step
  };
  const Step steps[] = {{5, false, 5}, {100, false, 105}, {-60, false, 105}, {0, false, 105},
                        {150, true, 105}, {10, false, 115}};
  for (const Step& s : steps) {
    if (s.outside) {
      LevelIncome::Outside gift;
      Change(s.change);
    } else {
      Change(s.change);
    }
    EXPECT_EQ(LevelIncome::Instance().Gold(), s.total) << s.change;
  }
  EXPECT_EQ(LocalSave::GetInt("LevelGold", -1), 115) << "a restart mid-level goes on from here";
  LevelIncome::Instance().Reset();
  EXPECT_EQ(LevelIncome::Instance().Gold(), 0);
}

// The game stops while the won level's window is open: the next level's pay does not start from the last one's.
class LevelIncomeWin : public level_test::LevelTest {
 protected:
  void TearDown() override {
    LevelIncome::Instance().Clear();
    LevelTest::TearDown();
  }
  static void Change(int by) { CurrencyMgr::Instance().SetGold(CurrencyMgr::Instance().Gold() + by); }
};

TEST_F(LevelIncomeWin, AWinKeepsThePayForItsWindowAndAStopWithTheWindowOpenStartsTheNextLevelFromNothing) {
  StartGame();
  LevelIncome::Instance().Init();
  Change(340);
  Change(-40);
  for (size_t i = 0; i < Level().humanList.size(); ++i) Level().SavePeople();
  ASSERT_EQ(LocalSave::GetInt("Level", 0), 2);
  EXPECT_EQ(LevelIncome::Instance().WonGold(), 340) << "what the window counts up";
  EXPECT_EQ(LocalSave::GetInt("LevelGold", -1), 0) << "cleared with the win";

  Restart();
  Change(25);
  EXPECT_EQ(LevelIncome::Instance().Gold(), 25) << "the next level's own pay only";
}

}  // namespace
