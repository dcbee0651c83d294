// A level's pick-up: taken once per level, offered on the main window.
#include "game/gameplay/Reward.h"

#include <string>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/EnumNames.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/economy/OwedGold.h"
#include "game/gameplay/MainWindowHooks.h"

namespace {
// Lets a level's pick-up be taken once, using a saved flag per id. SetId has to come first,
// because the key is built from the id; it hides a pick-up already taken. OnTriggerEnter offers
// the reward and sets the flag, which Reset clears.
std::string KeyOf(int32_t id) { return SaveKeys::REWARD + std::to_string(id); }
}  // namespace

void Reward::Register() {
  engine::RegisterComponent<Reward>("Reward").Enum("itemType", &Reward::type, EnumNamePairs<RewardItemType>());
}

void Reward::SetId(int32_t value) {
  id = value;
  isComplete = LocalSave::GetBool(KeyOf(id), false);
  if (isComplete) gameObject().SetActive(false);
}

void Reward::Reset() { LocalSave::SetBool(KeyOf(id), false); }

void Reward::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  {
    // Taken and its gold owed in one change: the gold reaches the counter with the offer's coins, or
    // at the next start if the game stops first.
    LocalSave::Group taken;
    LocalSave::SetBool(KeyOf(id), true);
    OwedGold::Book(Gold);
  }
  MainWindowHooks::ShowReward(type);
  gameObject().SetActive(false);
}
