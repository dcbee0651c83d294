// The level manager on the game's own environment and layouts: every layout builds cleanly with its
// rooms, fires and people linked, the jet aims at a fire high on the building, a layout is won by its
// last delivery, and a run started at another level leaves the saved level alone until it is won.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/Target.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace level_test {
namespace {

// The level manager runs on the real assets instead of the base fixture's setup, so these tests
// check the authored layouts together with the code that links them. The asset root is set after
// the base setup and before a level is started, because starting is what loads the layout. A saved
// level chosen through LocalSave, or an override for one run, decides which layout is built. The
// built lists of rooms, fires, people and rewards are then checked against each other.
class GameLevelsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  }
};

TEST_F(GameLevelsTest, EveryLayoutBuildsCleanlyWithItsRoomsFiresAndPeopleLinked) {
  int diamonds = 0, trophies = 0;
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    engine::LogCapture log;
    LocalSave::SetInt("Level", level);
    Restart();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries().front().text);
    ASSERT_NE(Level().goLevel.Get(), nullptr);
    EXPECT_EQ(Level().goLevel->name(), "Level_" + std::to_string(level));
    const size_t rooms = Level().targetList.size(), people = Level().humanList.size();
    EXPECT_GE(rooms, 3u);
    EXPECT_LE(rooms, 6u);
    EXPECT_GE(people, 5u);
    EXPECT_LE(people, 14u);
    EXPECT_EQ(Level().GetLeftNumber(), "0/" + std::to_string(people));
    size_t inRooms = 0;
    for (const auto& room : Level().targetList) {
      ASSERT_NE(room->fire, nullptr) << room->gameObject().path();
      EXPECT_EQ(room->fire->target.Get(), room);
      EXPECT_NE(room->door, nullptr) << room->gameObject().path();
      EXPECT_FALSE(room->humanList.empty()) << room->gameObject().path();
      inRooms += room->humanList.size();
    }
    EXPECT_EQ(inRooms, people) << "everyone is in a room, and gets an id through it";
    EXPECT_GE(Level().fireList.size(), rooms);
    for (const auto& r : Level().rewardList) (r->type == RewardItemType::Diamond ? diamonds : trophies)++;
  }
  EXPECT_GE(diamonds, 1);
  EXPECT_GE(trophies, 1);
}

TEST_F(GameLevelsTest, TheJetTurnsTowardABurningFireHighOnTheBuilding) {
  LocalSave::SetInt("WateringCarData0", 1);
  StartGame();
  RunFor(0.5f);
  engine::Transform* pivot = Level().goWater->transform().parent()->parent();
  const glm::vec3 from = pivot->position();
  const glm::vec3 facing = pivot->forward();
  float best = -2.0f;
  for (const auto& f : Level().fireList) {
    glm::vec3 p = f->transform().position();
    if (p.y <= 2.0f) continue;
    if (p.x < 0.0f) p.y -= 1.5f;
    best = std::max(best, glm::dot(facing, glm::normalize(p - from)));
  }
  EXPECT_GT(best, 0.999f) << "the pivot looks at one of the fires above the ground floor";
}

TEST_F(GameLevelsTest, ARunStartedAtAnotherLevelLeavesTheSavedLevelUntilItIsWon) {
  LocalSave::SetInt("Level", 2);
  Level().OverrideStartLevel(7);
  StartGame();
  EXPECT_EQ(Level().Level(), 7);
  // Level 7 on the first layout fits three layouts taken in turn: (7 - 1) % 3 + 1 = 1.
  EXPECT_EQ(Level().goLevel->name(), "Level_1");
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);
  // Read once before the loop, so the number of deliveries does not depend on what SavePeople does
  // to the list. The last delivery wins the level, which saves 7 + 1 = 8.
  const size_t people = Level().humanList.size();
  for (size_t i = 0; i < people; ++i) Level().SavePeople();
  EXPECT_EQ(AnalyticsStorageHelper::GetLastLevel(), "7");
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 8) << "played on: the win is saved";
}

// The saved level 2 is all but won: every fire out, every room opened and emptied, every reward taken.
void SaveLevelTwoAllButWon() {
  LocalSave::Group one;
  LocalSave::SetInt("Level", 2);
  for (int id = 0; id < 16; ++id) {
    const std::string n = std::to_string(id);
    for (const char* prefix : {"Fire", "Target", "HumanSaved", "Reward"}) LocalSave::SetInt(prefix + n, 1);
    for (int i = 0; i < 16; ++i) LocalSave::SetInt("Human_" + n + "_" + std::to_string(i), 1);
  }
}

// A look at another level must not find the saved level's rooms and fires in it: those ids are
// positions in another layout's build, and a level whose people are all marked freed is won the
// moment it is built (or cannot be won when only some are).
TEST_F(GameLevelsTest, ALookAtAnotherLevelIsBuiltFreshAndTheSavedOneAsItWasLeft) {
  SaveLevelTwoAllButWon();
  Level().OverrideStartLevel(4);
  StartGame();
  EXPECT_EQ(Level().Level(), 4) << "not won at load";
  EXPECT_EQ(Level().curSaveNumber, 0);
  for (const auto& f : Level().fireList) EXPECT_FALSE(f->isComplete) << f->gameObject().path();
  for (const auto& h : Level().humanList) EXPECT_TRUE(h->gameObject().activeSelf()) << h->gameObject().path();
  for (const auto& t : Level().targetList) EXPECT_TRUE(t->door->gameObject().activeSelf()) << t->gameObject().path();
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);
}

TEST_F(GameLevelsTest, ALookAtTheSavedLevelShowsItsProgress) {
  SaveLevelTwoAllButWon();
  LocalSave::SetInt("Human_0_0", 0);  // one person still in the first room
  Level().OverrideStartLevel(2);
  StartGame();
  EXPECT_EQ(Level().Level(), 2);
  EXPECT_EQ(Level().curSaveNumber, static_cast<int32_t>(Level().humanList.size()) - 1);
  for (const auto& f : Level().fireList) EXPECT_TRUE(f->isComplete) << f->gameObject().path();
}

}  // namespace
}  // namespace level_test
