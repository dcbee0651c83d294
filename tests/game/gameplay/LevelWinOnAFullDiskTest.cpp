// A win whose save meets a full disk: the next level still starts clear, so it can be won; the save
// on disk keeps the state before the win, from which the next start wins the level again.
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/gameplay/LevelMgr.h"
#include "tests/game/gameplay/LevelFixture.h"
#include "tests/helpers/FailingDisk.h"

namespace level_test {
namespace {

const std::vector<std::string> kLayout1Keys = {"Target0",   "Target1",   "HumanSaved0", "HumanSaved1", "Human_0_0",
                                               "Human_0_1", "Human_1_0", "Fire0",       "Fire1",       "Reward0"};

class LevelWinOnAFullDiskTest : public LevelTest {
 protected:
  // Made before the fixture opens the save, gone after it closes it.
  testing_support::FailingDisk disk_;
};

TEST_F(LevelWinOnAFullDiskTest, TheNextLevelStartsClearAndTheFileKeepsTheStateBeforeTheWin) {
  StartGame();
  for (const std::string& key : kLayout1Keys) LocalSave::SetInt(key, 1);  // everything done in play
  Level().SavePeople();
  Level().SavePeople();

  disk_.Fail();
  Level().SavePeople();  // the win's group cannot be committed
  EXPECT_EQ(Level().Level(), 2);
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);
  for (const std::string& key : kLayout1Keys) EXPECT_EQ(LocalSave::GetInt(key, -1), 0) << key;
  EXPECT_EQ(engine::Prefs::Get().unsavedReason(), "the disk is full");
  Level().NextLevel();
  EXPECT_EQ(Level().goLevel->name(), "Level_2");
  EXPECT_EQ(Level().GetLeftNumber(), "0/4") << "a fresh layout with nobody freed yet";

  disk_.Heal();
  {
    auto file = engine::PrefsStore::Open(save.path());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetInt("Level", 1), 1) << "the file was left before the win";
    for (const std::string& key : kLayout1Keys) EXPECT_EQ(file->GetInt(key, -1), 1) << key;
  }
  // The next start finds every person of level 1 freed, and wins it at once.
  Restart();
  EXPECT_EQ(engine::Prefs::Get().unsavedReason(), "");
  EXPECT_EQ(Level().Level(), 2);
  EXPECT_EQ(LocalSave::GetInt("Level", 1), 2);
}

}  // namespace
}  // namespace level_test
