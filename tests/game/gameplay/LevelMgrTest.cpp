// The level manager: layouts by level, the elevator's reach, the saved counter, the win and what it
// clears, a restart mid-level, a level whose people were all freed before a restart, a part of the
// level destroyed while it is played, the watering car's income and jet, and pick-ups.
#include "game/gameplay/LevelMgr.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/SDKBundle/AnalyticsStorageHelper.h"
#include "game/core/Send.h"
#include "game/economy/DataType.h"
#include "game/economy/ElevatorInfo.h"
#include "game/economy/WateringCarInfo.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/Target.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace level_test {
namespace {

// Paths start below the level root, so "RoomA/Fire" is written without "Level_1". The level is
// looked up again on each call, because Restart builds a new scene and an object kept from before
// it would belong to the old one. With no level, or no object at the path, the result is null.
engine::SceneObject* At(const char* path) {
  engine::SceneObject* level = LevelMgr::Instance().goLevel.Get();
  engine::Transform* t = level ? level->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

// Reads the object's own active flag, not whether its parents are active too. A missing path
// records a failure as well as returning false; without that, EXPECT_FALSE(Shown(...)) would pass
// on a misspelt path.
bool Shown(const char* path) {
  engine::SceneObject* o = At(path);
  EXPECT_NE(o, nullptr) << path;
  return o && o->activeSelf();
}

// Every per-level key the fixture's first layout uses.
const std::vector<std::string> kLayout1Keys = {"Target0",   "Target1",   "HumanSaved0", "HumanSaved1", "Human_0_0",
                                               "Human_0_1", "Human_1_0", "Fire0",       "Fire1",       "Reward0"};

// The inherited SetUp opens the save and an empty scene but starts no game. A test that needs
// earlier progress writes its keys first and then calls StartGame or Restart, since the managers
// take their saved state during start-up.
class LevelMgrTest : public LevelTest {};

TEST_F(LevelMgrTest, LayoutsCycleByLevelAndEachSetsTheElevatorsReach) {
  struct Case {
    int level;
    const char* layout;
    const char* left;
    int elevatorMax;
  };
  // Three layouts repeat, so the expected one is (level - 1) % 3 + 1: level 4 gives 3 % 3 + 1 = 1,
  // and level 8 gives 7 % 3 + 1 = 2. The elevator limit belongs to the layout, which is why levels
  // 1 and 4 share the limit 1.
  for (Case c : {Case{1, "Level_1", "0/3", 1}, Case{2, "Level_2", "0/4", 2}, Case{3, "Level_3", "0/5", 2},
                 Case{4, "Level_1", "0/3", 1}, Case{8, "Level_2", "0/4", 2}}) {
    SCOPED_TRACE(c.level);
    // The key has to be in the save before Restart, which reopens the save and loads the managers
    // from it. Restart also does the whole start-up on the first pass, so no StartGame comes
    // before the loop.
    LocalSave::SetInt("Level", c.level);
    Restart();
    EXPECT_EQ(Level().Level(), c.level);
    ASSERT_NE(Level().goLevel.Get(), nullptr);
    EXPECT_EQ(Level().goLevel->name(), c.layout);
    EXPECT_EQ(Level().GetLeftNumber(), c.left);
    EXPECT_EQ(ElevatorMgr::Instance().GetCurData()->maxLevel, c.elevatorMax);
    // Ids follow the order of the layout.
    for (size_t i = 0; i < Level().targetList.size(); ++i) EXPECT_EQ(Level().targetList[i]->id, static_cast<int>(i));
    for (size_t i = 0; i < Level().fireList.size(); ++i) EXPECT_EQ(Level().fireList[i]->id, static_cast<int>(i));
    for (size_t i = 0; i < Level().rewardList.size(); ++i) EXPECT_EQ(Level().rewardList[i]->id, static_cast<int>(i));
  }
  // Rebuilding replaces the level rather than adding a second one.
  Frame();
  // Sums over all three layout names, so a leftover of another layout counts as much as a
  // duplicate of the current one. Roots already marked for destruction are left out, as they may
  // still be listed.
  int levels = 0;
  for (const char* name : {"Level_1", "Level_2", "Level_3"}) {
    for (const auto& root : engine::World::Get().sceneRoots()) levels += root->name() == name && !root->isDestroyPending();
  }
  EXPECT_EQ(levels, 1);
}

TEST_F(LevelMgrTest, HighestFloorByLayoutAndElevatorLevel) {
  StartGame();
  struct Case {
    int level, elevatorLevel, floor;
  };
  // The floor is the smaller of the elevator's level and the layout's limit, plus one for the
  // ground floor. Level 4 with elevator level 5 uses layout 1, whose limit is 1, giving 1 + 1 = 2;
  // level 2 with elevator level 2 gives 2 + 1 = 3. One running game serves every case, so the
  // answer must follow the current values and not those at start-up.
  for (Case c : {Case{1, 0, 1}, Case{1, 1, 2}, Case{1, 2, 2}, Case{4, 5, 2}, Case{2, 0, 1}, Case{2, 1, 2}, Case{2, 2, 3},
                 Case{3, 2, 3}}) {
    Level().SetLevel(c.level);
    ElevatorMgr::Instance().GetCurData()->SetDataLevel(c.elevatorLevel);
    EXPECT_EQ(Level().GetMaxFloor(), c.floor) << "level " << c.level << ", elevator " << c.elevatorLevel;
  }
}

TEST_F(LevelMgrTest, AFreshInstallStartsAtLevelOneWithNoCarNoJetAndNoIncome) {
  StartGame();
  EXPECT_EQ(Level().Level(), 1);
  EXPECT_FALSE(LocalSave::HasKey("Level")) << "reading the level writes nothing";
  EXPECT_EQ(Level().GetLeftNumber(), "0/3");
  // An unbought car is scaled to zero, so its scale is what tells whether it can be seen.
  EXPECT_EQ(Level().wateringCar->localScale(), glm::vec3(0.0f));
  EXPECT_FALSE(Level().goWater->activeSelf());
  const int gold = Gold();
  // More than two of the 30-second periods a first-level car has, so an income running without a
  // car would show up as 20 gold.
  RunFor(65.0f, 0.1f);
  EXPECT_EQ(Gold(), gold);
}

TEST_F(LevelMgrTest, TheSignOverTheEmptyBayShowsUntilTheCarIsBoughtAndNotInItsCloseUp) {
  StartGame();
  ASSERT_TRUE(Level().goForSale.Get()) << "the environment has its sign";
  EXPECT_TRUE(Level().goForSale->activeSelf());
  ASSERT_TRUE(Level().goGhost.Get()) << "the bay shows the car it is for";
  EXPECT_TRUE(Level().goGhost->activeSelf());
  Level().ShowForSale(false);  // the close-up opens
  EXPECT_FALSE(Level().goForSale->activeSelf());
  EXPECT_TRUE(Level().goGhost->activeSelf()) << "the close-up shows what is offered";
  Level().ShowForSale(true);   // and closes, the car still not bought
  EXPECT_TRUE(Level().goForSale->activeSelf());

  WateringCarMgr::Instance().GetCurData()->SetDataLevel(1);
  Send::SendMsg(SendType::DataChange, {DataType::WateringCar});
  EXPECT_FALSE(Level().goForSale->activeSelf());
  EXPECT_FALSE(Level().goGhost->activeSelf()) << "the real car grows in its place";
  Level().ShowForSale(true);  // closing the close-up after buying brings no sign back
  EXPECT_FALSE(Level().goForSale->activeSelf());
  EXPECT_FALSE(Level().goGhost->activeSelf());
}

TEST_F(LevelMgrTest, IncomeRunsOnTheWateringCarsPeriodAndTheJetShowsOnlyOnTheGround) {
  LocalSave::SetInt("WateringCarData0", 1);
  StartGame();
  RunFor(0.6f, 0.1f);
  EXPECT_NEAR(Level().wateringCar->localScale().x, 0.6f, 1e-4f);
  EXPECT_TRUE(Level().goWater->activeSelf());
  EXPECT_FALSE(Level().goForSale->activeSelf()) << "a bought car has no sign over it";
  EXPECT_FALSE(Level().goGhost->activeSelf()) << "nor its see-through outline";
  const int gold = Gold();
  RunFor(29.0f, 0.1f);  // 29.6 s in
  EXPECT_EQ(Gold(), gold);
  RunFor(0.8f, 0.1f);
  EXPECT_EQ(Gold(), gold + 10);

  // Off the ground area the jet is hidden; the income goes on.
  PlayerMgr::Instance().state = PlayerState::Building;
  Frame(0.1f);
  EXPECT_FALSE(Level().goWater->activeSelf());
  RunFor(30.0f, 0.1f);
  EXPECT_EQ(Gold(), gold + 20);
  PlayerMgr::Instance().state = PlayerState::Square;
  Frame(0.1f);
  EXPECT_TRUE(Level().goWater->activeSelf());

  // An upgrade shortens the running period at once: 33 - 3 x 3 = 24 s.
  WateringCarMgr::Instance().GetCurData()->SetDataLevel(3);
  Send::SendMsg(SendType::DataChange, {DataType::WateringCar});
  EXPECT_FLOAT_EQ(Level().maxTime, 24.0f);
  const int before = Gold();
  RunFor(48.5f, 0.1f);
  EXPECT_EQ(Gold(), before + 20);
}

TEST_F(LevelMgrTest, UnlockingTheCarGrowsItThenShowsTheJetAndStartsAThirtySecondIncome) {
  StartGame();
  WateringCarMgr::Instance().GetCurData()->SetDataLevel(1);
  Send::SendMsg(SendType::DataChange, {DataType::Equip});  // any kind: the record is what counts
  // The period is set as soon as the message arrives, 33 - 3 x 1 = 30 s, while the income itself
  // waits for the growth to end. At 0.3 s the car is still growing; by 0.6 s it is done, and the
  // jet and the income start together.
  EXPECT_FLOAT_EQ(Level().maxTime, 30.0f);
  EXPECT_FALSE(Level().canIncome) << "only once the car has grown";
  RunFor(0.3f, 0.1f);
  EXPECT_FALSE(Level().goWater->activeSelf());
  RunFor(0.3f, 0.1f);
  EXPECT_TRUE(Level().canIncome);
  EXPECT_TRUE(Level().goWater->activeSelf());
  const int gold = Gold();
  RunFor(31.0f, 0.1f);
  EXPECT_EQ(Gold(), gold + 10);
}

TEST_F(LevelMgrTest, TheLastDeliveryWinsOnceAndClearsTheLevel) {
  StartGame();
  // Raised so that the win's reset to level 0 can be seen, both in the running record and in the
  // save.
  ElevatorMgr::Instance().GetCurData()->SetDataLevel(1);
  for (const std::string& key : kLayout1Keys) LocalSave::SetInt(key, 1);  // everything done in play

  // Each call delivers one person. The count comes from these calls: the Human keys written above,
  // after the level was built, do not add to it, or two calls would read more than 2/3.
  Level().SavePeople();
  Level().SavePeople();
  EXPECT_EQ(Level().GetLeftNumber(), "2/3");
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 0);
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 0) << "not written before the win";

  Level().SavePeople();
  EXPECT_EQ(Level().GetLeftNumber(), "3/3");
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
  EXPECT_EQ(AnalyticsStorageHelper::GetLastLevel(), "1") << "the level just won";
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);
  EXPECT_EQ(Level().Level(), 2);
  EXPECT_EQ(ElevatorMgr::Instance().GetCurData()->DataLevel(), 0);
  EXPECT_EQ(LocalSave::GetInt("ElevatorData0", -1), 0);
  // The default of -1 tells a key cleared to 0 from one that is absent: the win must leave a
  // written 0.
  for (const std::string& key : kLayout1Keys) EXPECT_EQ(LocalSave::GetInt(key, -1), 0) << key;
  EXPECT_EQ(Level().goLevel->name(), "Level_1") << "the won level stays until the next is asked for";

  Level().SavePeople();  // a stray late call
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 2);

  Level().NextLevel();
  EXPECT_EQ(Level().goLevel->name(), "Level_2");
  EXPECT_EQ(Level().GetLeftNumber(), "0/4");
}

TEST_F(LevelMgrTest, ARestartResumesTheLevelWithItsDoorsFiresPickUpsAndFreedPeople) {
  StartGame();
  // Room A's fire is out, its door open and one of its two people freed; the pick-up taken.
  LocalSave::SetBool("Target0", true);
  // Human keys hold the room index and then the person's index within the room, so this is the
  // first person of room A. The keys go straight into the save and the running level is left as it
  // is; only the rebuild in Restart turns them into open doors and hidden objects.
  LocalSave::SetInt("Human_0_0", 1);
  LocalSave::SetInt("Fire0", 1);
  LocalSave::SetBool("Reward0", true);
  Restart();

  EXPECT_FALSE(Shown("RoomA/Door/polySurface10"));
  EXPECT_FALSE(Shown("RoomA/Fire"));
  EXPECT_FALSE(Shown("RoomA/Person0"));
  EXPECT_TRUE(Shown("RoomA/Person1"));
  EXPECT_FALSE(Shown("Gem"));
  EXPECT_TRUE(Shown("RoomB/Door/polySurface10"));
  EXPECT_TRUE(Shown("RoomB/Fire"));
  EXPECT_TRUE(Shown("RoomB/Person0"));
  EXPECT_TRUE(Level().targetList[0]->isComplete);
  EXPECT_FALSE(Level().targetList[0]->isHumanSaved) << "the room still offers its other person";
  EXPECT_TRUE(Level().fireList[0]->isComplete);
  EXPECT_EQ(Level().humanList.size(), 3u) << "hidden people still count toward the total";
  EXPECT_EQ(Level().GetLeftNumber(), "1/3");
  EXPECT_EQ(Level().Level(), 1);
}

TEST_F(LevelMgrTest, ARoomWhoseFireWentOutJustBeforeTheGameStoppedOpensAndOffersItsPeople) {
  StartGame();
  // The fire's key reached the save, the room's did not: the game was killed between the two.
  LocalSave::SetInt("Fire0", 1);
  Restart();

  EXPECT_FALSE(Shown("RoomA/Fire"));
  EXPECT_FALSE(Shown("RoomA/Door/polySurface10")) << "no fire is left to open it later";
  EXPECT_TRUE(Level().targetList[0]->isComplete);
  EXPECT_FALSE(Level().targetList[0]->isHumanSaved) << "walking in takes its people";
  // Loading also writes the missing room key, so the save agrees with the fire again and the next
  // start does not depend on this repair.
  EXPECT_TRUE(LocalSave::GetBool("Target0", false));
  EXPECT_TRUE(Shown("RoomA/Person0"));
  EXPECT_TRUE(Shown("RoomB/Door/polySurface10")) << "a room whose fire burns stays shut";
}

// The game stopped while the last people followed: they were all freed, so no one is left to deliver.
TEST_F(LevelMgrTest, ALevelWhosePeopleWereAllFreedIsWonWhenItLoadsOnce) {
  LocalSave::SetInt("Level", 4);  // layout 1
  // Reward0 is left out, as a pick-up is not needed for the win. It is still expected as 0 below,
  // so the win writes the keys of things never taken too.
  for (const char* key : {"Human_0_0", "Human_0_1", "Human_1_0", "Target0", "Target1", "Fire0", "Fire1"}) {
    LocalSave::SetInt(key, 1);
  }
  // No frame runs between this and the checks: the win is found while the level manager
  // initialises. The won level stays on show with 3/3 although the save already says level 5.
  StartGame();
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
  EXPECT_EQ(AnalyticsStorageHelper::GetLastLevel(), "4");
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 5);
  EXPECT_EQ(Level().GetLeftNumber(), "3/3");
  for (const std::string& key : kLayout1Keys) EXPECT_EQ(LocalSave::GetInt(key, -1), 0) << key;

  // Another restart before pressing on: the next level, fresh, and no second win.
  Restart();
  EXPECT_EQ(Level().goLevel->name(), "Level_2");
  EXPECT_EQ(Level().GetLeftNumber(), "0/4");
  EXPECT_EQ(AnalyticsStorageHelper::GetSuccessfulGameCount(), 1);
  EXPECT_EQ(LocalSave::GetInt("Level", 0), 5);
}

// A room and the pick-up taken out of the level while it is played: their entries read as gone, and
// aiming the jet and the win pass over them and reset what is left.
TEST_F(LevelMgrTest, APartOfTheLevelDestroyedWhileListedReadsAsGoneAndTheWinPassesOverIt) {
  StartGame();
  engine::SceneObject::Destroy(At("RoomA"));  // its fire and both its people go with it
  engine::SceneObject::Destroy(At("Gem"));
  Frame();

  EXPECT_FALSE(Level().targetList.at(0));
  EXPECT_FALSE(Level().fireList.at(0));
  EXPECT_FALSE(Level().humanList.at(0));
  EXPECT_FALSE(Level().humanList.at(1));
  EXPECT_FALSE(Level().rewardList.at(0));
  EXPECT_TRUE(Level().targetList.at(1));
  EXPECT_TRUE(Level().fireList.at(1));
  EXPECT_TRUE(Level().humanList.at(2));

  Level().RandomSetTarget();
  LocalSave::SetBool("Target1", true);
  LocalSave::SetInt("Fire1", 1);
  for (size_t i = 0; i < Level().humanList.size(); ++i) Level().SavePeople();
  EXPECT_TRUE(Level().IsWon());
  for (const char* key : {"Target1", "Fire1"}) EXPECT_EQ(LocalSave::GetInt(key, -1), 0) << key;
}

TEST_F(LevelMgrTest, APickUpIsTakenByThePlayerOnlyAndStaysTakenForTheLevel) {
  StartGame();
  Reward* gem = Level().rewardList.at(0).Get();
  EXPECT_EQ(gem->type, RewardItemType::Diamond);
  const glm::vec3 spot = gem->transform().position();
  for (const char* tag : {"Untagged", "Person", "Player"}) {
    SCOPED_TRACE(tag);
    engine::SceneObject* visitor = engine::SceneObject::Create(std::string("Visitor ") + tag);
    visitor->SetTag(tag);
    visitor->transform().SetPosition(spot);
    visitor->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.4f));
    visitor->AddComponent<engine::RigidBody>()->SetKinematic(true);
    RunFor(0.1f);
    const bool taken = std::string(tag) == "Player";
    EXPECT_EQ(gem->gameObject().activeSelf(), !taken);
    EXPECT_EQ(LocalSave::GetBool("Reward0", false), taken);
    engine::SceneObject::Destroy(visitor);
    Frame();
  }
}

}  // namespace
}  // namespace level_test
