// Rescue: the door routine's timing and facing, people joining up to the capacity and the room that
// keeps the rest, following in a chain, delivery at the ambulance, and what a restart keeps.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Target.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace level_test {
namespace {

constexpr float kDt = 0.01f;

class RescueTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    LocalSave::SetInt("Level", 3);  // layout 3: room A (x = 4) holds four people
    StartGame();
    PlaceFirefighter();
  }
  void PlaceFirefighter(float x = 1.0f) {
    player = MakePlayer({x, 0.4f, -16.5f});
    Player().state = PlayerState::Building;
    Frame(kDt);
  }
  static Target* Room(int i) { return Level().targetList.at(i).Get(); }
  // The room's fire goes out as it would under the spray, on the next sprayed frame.
  static void PutOut(Target* room) {
    room->fire->fireProgress = 0.0f;
    room->fire->ReduceFire(0.3f);
  }
  static int Joined() { return static_cast<int>(Player().humanList.size()); }
  engine::SceneObject* player = nullptr;
};

TEST_F(RescueTest, TheDoorRoutineWalksKicksThreeTimesAndStepsBackOnTime) {
  Target* room = Room(0);
  const float roomX = room->transform().position().x;  // 4, right of the firefighter at x = 1
  const float d = std::abs(roomX - 1.0f) / Player().maxSpeed;
  PutOut(room);
  EXPECT_TRUE(LocalSave::GetBool("Target0", false)) << "written when the routine starts";
  EXPECT_TRUE(Player().isElevatorMove);
  RunFor(0.31f, kDt);
  EXPECT_NEAR(Player().trCharacter->localEulerAngles().y, 90.0f, 0.5f) << "turned toward the door at greater x";
  RunFor(d + 0.05f, kDt);
  EXPECT_NEAR(Player().trPlayer->position().x, roomX, 1e-3f);

  // Every wait of the routine resumes on the first frame after its time, so each may end up to a frame late.
  float doorGoneAt = -1.0f, overAt = -1.0f;
  for (float t = 0.31f + d + 0.05f; t < 6.0f + d && overAt < 0.0f; t += kDt) {
    Frame(kDt);
    if (doorGoneAt < 0.0f && !room->door->gameObject().activeSelf()) doorGoneAt = t + kDt;
    if (!Player().isElevatorMove) overAt = t + kDt;
  }
  EXPECT_NEAR(doorGoneAt, d + 3.2f, 8 * kDt) << "the third kick opens it";
  EXPECT_NEAR(overAt, d + 4.6f, 11 * kDt);
  EXPECT_NEAR(Player().trCharacter->localEulerAngles().y, 270.0f, 0.5f) << "facing back the way it came";
  EXPECT_NEAR(Player().trPlayer->position().x, roomX - 1.2f, 1e-3f) << "a step back toward the middle";
}

TEST_F(RescueTest, EachKickRocksTheDoorBackUprightAndTheLastTipsItsLookAlikeIntoTheRoom) {
  Target* room = Room(0);
  engine::Transform* doorway = room->door->parent();
  engine::Transform* burst = doorway->Find("Burst");
  ASSERT_NE(burst, nullptr);
  PutOut(room);
  float mostLean = 0.0f;
  bool burstBeforeTheDoorWent = false;
  for (int i = 0; i < 1000 && Player().isElevatorMove; ++i) {
    Frame(kDt);
    const float x = doorway->localEulerAngles().x;
    mostLean = std::max(mostLean, std::min(x, 360.0f - x));  // read back in [0, 360)
    if (burst->gameObject().activeSelf() && room->door->gameObject().activeSelf()) burstBeforeTheDoorWent = true;
  }
  EXPECT_GT(mostLean, 5.0f) << "the kicks rock the door";
  const float x = doorway->localEulerAngles().x;
  EXPECT_LT(std::min(x, 360.0f - x), 0.5f) << "and leave the doorway upright";
  EXPECT_FALSE(room->door->gameObject().activeSelf());
  EXPECT_FALSE(burstBeforeTheDoorWent) << "one door at a time";
  ASSERT_TRUE(burst->gameObject().activeSelf()) << "the burst door lies in the room";
  // Tipped over backwards about its foot: its top now points into the room (-z) and it lies low.
  const glm::vec3 up = burst->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  EXPECT_LT(up.z, -0.9f);
  EXPECT_NEAR(glm::distance(burst->position(), doorway->position()), 0.0f, 1e-4f);
}

TEST_F(RescueTest, ThreeJoinATenthApartTheFourthWaitsAndIsTakenOnTheNextVisit) {
  Target* room = Room(0);
  ASSERT_EQ(room->humanList.size(), 4u);
  PutOut(room);
  for (int i = 0; i < 1000 && Player().isElevatorMove; ++i) Frame(kDt);
  EXPECT_FALSE(Player().isElevatorMove);
  std::vector<float> joinedAt(Joined(), 0.0f);  // the first may join on the routine's last frame
  float t = kDt;
  for (int i = 0; i < 60; ++i, t += kDt) {
    const int before = Joined();
    Frame(kDt);
    if (Joined() > before) joinedAt.push_back(t);
  }
  ASSERT_EQ(joinedAt.size(), 3u);
  EXPECT_LE(joinedAt[0], 2 * kDt) << "the first joins as the door routine ends";
  EXPECT_NEAR(joinedAt[1] - joinedAt[0], 0.1f, 0.015f);
  EXPECT_NEAR(joinedAt[2] - joinedAt[1], 0.1f, 0.015f);
  EXPECT_EQ(Joined(), 3);
  RunFor(0.3f, kDt);
  EXPECT_TRUE(room->isComplete);
  EXPECT_FALSE(room->isHumanSaved);
  EXPECT_FALSE(LocalSave::GetBool("HumanSaved0", true));
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LocalSave::GetInt("Human_0_" + std::to_string(i), 0), 1) << i;
  EXPECT_EQ(LocalSave::GetInt("Human_0_3", 0), 0);
  EXPECT_TRUE(room->humanList[3]->gameObject().activeSelf()) << "waiting, visible, in the room";

  // Delivered, and back in the room with an empty line: the fourth comes at once.
  Player().OnSaveComplete({3.0f, 0.0f, -6.0f});
  EXPECT_EQ(Joined(), 0);
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", -1), 0);
  player->transform().SetPosition(room->transform().position() + glm::vec3(0.0f, 0.4f, -0.5f));
  Frame(kDt);
  Frame(kDt);
  EXPECT_EQ(Joined(), 1);
  EXPECT_EQ(Player().humanList[0].Get(), room->humanList[3]);
  EXPECT_TRUE(room->isHumanSaved);
  EXPECT_FALSE(LocalSave::GetBool("HumanSaved0", true)) << "only the rescue routine writes it";
}

// The line closes up to about a unit between neighbours, on floor 1 (people steer by their facing) and
// on floor 2 (people keep to the corridor line), and stands still once closed.
class FollowChainTest : public RescueTest, public ::testing::WithParamInterface<float> {};

TEST_P(FollowChainTest, FollowersTrailInAChainAboutAUnitApart) {
  const float floorY = GetParam();
  Player().maxHumanNumber = 4;
  Target* room = Room(0);
  for (Human* h : room->humanList) ASSERT_TRUE(Player().SaveHuman(h));
  EXPECT_FALSE(Player().SaveHuman(room->humanList[0])) << "already in the line";
  EXPECT_EQ(room->humanList[0]->target.Get(), player);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(room->humanList[i]->target.Get(), &room->humanList[i - 1]->gameObject());
  RunFor(0.4f, kDt);  // stepped out of the room
  // Everyone on the floor under test, the line strung out behind the firefighter.
  player->transform().SetPosition({1.0f, floorY, -16.5f});
  for (size_t i = 0; i < room->humanList.size(); ++i) {
    room->humanList[i]->transform().SetPosition({3.0f + 1.5f * static_cast<float>(i), floorY, -16.5f});
    room->humanList[i]->SetTargetPos();
  }
  // The firefighter walks 8 units down the corridor and waits.
  for (int i = 0; i < 180; ++i) {
    player->transform().SetPosition(player->transform().position() + glm::vec3(-4.5f * kDt, 0.0f, 0.0f));
    Frame(kDt);
  }
  RunFor(3.0f, kDt);
  glm::vec3 ahead = player->transform().position();
  for (Human* h : room->humanList) {
    const glm::vec3 at = h->transform().position();
    const float gap = glm::distance(at, ahead);
    EXPECT_GT(gap, 0.85f) << "crowds the one ahead";
    EXPECT_LE(gap, 1.0f + 1e-3f) << "stopped short of the gap";
    EXPECT_GT(at.x, ahead.x) << "behind, on the way the line came";
    EXPECT_NEAR(at.z, -16.5f, 0.05f) << "on the corridor line";
    EXPECT_FALSE(h->isWalk) << "they stop once close";
    ahead = at;
  }
  // Standing, the line stays where it settled.
  const glm::vec3 last = room->humanList.back()->transform().position();
  RunFor(1.0f, kDt);
  EXPECT_LT(glm::distance(room->humanList.back()->transform().position(), last), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Floors, FollowChainTest, ::testing::Values(0.4f, 3.8f));

TEST_F(RescueTest, EachDeliveredPersonPaysWhenItsWalkEndsAndIsCountedASecondLater) {
  Target* room = Room(0);
  ASSERT_TRUE(Player().SaveHuman(room->humanList[0]));
  ASSERT_TRUE(Player().SaveHuman(room->humanList[1]));
  RunFor(0.4f, kDt);
  const glm::vec3 ambulance(3.0f, 0.0f, -6.0f);
  // Both people are brought next to the ambulance first, so their walks are short and alike.
  for (Human* h : {room->humanList[0], room->humanList[1]}) h->transform().SetPosition({3.0f, 0.0f, -7.5f});
  const int gold = Gold();
  Player().OnSaveComplete(ambulance);
  EXPECT_EQ(Joined(), 0);
  int paidAt = -1, countedAt = -1;
  for (int i = 0; i < 300 && countedAt < 0; ++i) {
    Frame(kDt);
    if (paidAt < 0 && Gold() == gold + 200) paidAt = i;
    if (Level().curSaveNumber == 2) countedAt = i;
  }
  ASSERT_GE(paidAt, 0);
  ASSERT_GE(countedAt, 0);
  EXPECT_NEAR((countedAt - paidAt) * kDt, 1.0f, 0.15f);
  EXPECT_EQ(Gold(), gold + 200);
  RunFor(1.0f, kDt);
  for (Human* h : {room->humanList[0], room->humanList[1]}) {
    EXPECT_FALSE(h->gameObject().activeSelf()) << "gone at the safe spot";
    EXPECT_NEAR(glm::distance(h->transform().position(), Human::SafeSpot), 0.0f, 1e-3f);
  }
}

TEST_F(RescueTest, ARestartWhilePeopleFollowHidesThemAndTheLineStartsEmpty) {
  Target* room = Room(0);
  ASSERT_TRUE(Player().SaveHuman(room->humanList[0]));
  ASSERT_TRUE(Player().SaveHuman(room->humanList[1]));
  EXPECT_EQ(LocalSave::GetInt("PeopleNumber", 0), 2);
  Restart();
  EXPECT_FALSE(Room(0)->humanList[0]->gameObject().activeSelf());
  EXPECT_FALSE(Room(0)->humanList[1]->gameObject().activeSelf());
  EXPECT_TRUE(Room(0)->humanList[2]->gameObject().activeSelf());
  EXPECT_EQ(Level().GetLeftNumber(), "2/5") << "freed people count as saved at load";
}

TEST_F(RescueTest, ARoomInterruptedBetweenItsTwoWritesStartsOpenWithPeopleLeft) {
  LocalSave::SetBool("Target0", true);  // the routine began; "HumanSaved0" was never written
  Restart();
  PlaceFirefighter();
  Target* room = Room(0);
  EXPECT_TRUE(room->isComplete);
  EXPECT_FALSE(room->isHumanSaved);
  EXPECT_FALSE(room->door->gameObject().activeSelf());
  player->transform().SetPosition(room->transform().position() + glm::vec3(0.0f, 0.4f, -0.5f));
  Frame(kDt);
  Frame(kDt);
  EXPECT_EQ(Joined(), 3) << "as many as fit";
  EXPECT_FALSE(room->isHumanSaved);
}

}  // namespace
}  // namespace level_test
