// A level's pick-up and its gold: owed in the save with the flag that it was taken, so a stop before the
// offer's coins land pays it at the next start, once, and the pick-up stays taken.
#include "game/gameplay/Reward.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/economy/OwedGold.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace level_test {
namespace {

class RewardTest : public LevelTest {
 protected:
  // The firefighter's body walks into the pick-up.
  static void TakeWithThePlayer(Reward* reward) {
    engine::SceneObject* body = engine::SceneObject::Create("Player");
    body->SetTag("Player");
    body->transform().SetPosition(reward->transform().position());
    body->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.4f));
    body->AddComponent<engine::RigidBody>()->SetKinematic(true);
    RunFor(0.1f);
    engine::SceneObject::Destroy(body);
    Frame();
  }
  // A stop, then the start on the same save up to the player's start-up payout.
  void StopAndStart() {
    Restart();
    OwedGold::PayAll();
  }
};

TEST_F(RewardTest, APickUpsGoldIsSavedWithItsFlagAndPaidOnceAtTheNextStartIfTheGameStopsBeforeItsCoinsLand) {
  StartGame();
  LocalSave::SetInt("Gold", 30);
  CurrencyMgr::Instance().Init();
  TakeWithThePlayer(Level().rewardList.at(0).Get());
  EXPECT_FALSE(Level().rewardList.at(0)->gameObject().activeSelf());
  EXPECT_TRUE(LocalSave::GetBool("Reward0", false));
  EXPECT_EQ(LocalSave::GetInt("OwedGold", 0), Reward::Gold) << "owed from the moment it is taken";
  EXPECT_EQ(Gold(), 30) << "the gold itself comes with the offer's coins";

  StopAndStart();
  EXPECT_FALSE(Level().rewardList.at(0)->gameObject().activeSelf()) << "still taken";
  EXPECT_EQ(Gold(), 30 + Reward::Gold);
  EXPECT_EQ(LocalSave::GetInt("Gold", 0), 30 + Reward::Gold);
  EXPECT_EQ(LocalSave::GetInt("OwedGold", -1), 0);
  StopAndStart();
  EXPECT_EQ(Gold(), 30 + Reward::Gold) << "paid once";
}

}  // namespace
}  // namespace level_test
