// Gold earned and not yet landed on the counter.
#include "game/economy/OwedGold.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/LevelIncome.h"

namespace {

// Keeps two saved debts of gold, both read back within 0..kMaxOwed. Book raises the first, Pay
// moves part of it to the currency as coins land, and PayAll settles what remains. BookAway raises
// the second up to the caller's limit, and CollectAway empties it. Pay, PayAll and CollectAway
// open a LocalSave::Group before adding the gold and lowering the debt, so both changes fall
// inside one group.
int32_t Saved() { return LocalSave::GetInt(OwedGold::OWED_GOLD, 0); }

void AddToGold(int32_t gold) { CurrencyMgr::Instance().AddGold(gold); }

}  // namespace

int32_t OwedGold::Amount() { return std::clamp(Saved(), 0, kMaxOwed); }

void OwedGold::Book(int32_t gold) {
  if (gold <= 0) return;
  // Capping `gold` before the addition keeps the sum at 2 x kMaxOwed or less, so it cannot
  // overflow int32_t.
  LocalSave::SetInt(OWED_GOLD, std::min(kMaxOwed, Amount() + std::min(gold, kMaxOwed)));
}

void OwedGold::Pay(int32_t gold) {
  if (gold <= 0) return;
  LocalSave::Group pay;
  AddToGold(gold);
  if (const int32_t owed = Amount(); owed > 0) LocalSave::SetInt(OWED_GOLD, owed - std::min(gold, owed));
}

void OwedGold::PayAll() {
  const int32_t saved = Saved();
  if (saved == 0) return;
  const int32_t owed = Amount();
  if (owed != saved) {
    engine::Log::Error(std::string(OWED_GOLD) + " holds " + std::to_string(saved) + ", outside 0.." +
                       std::to_string(kMaxOwed) + "; " + std::to_string(owed) + " is paid");
  }
  LocalSave::Group payout;
  // A negative saved amount clamps to 0: no gold is added, but the key is still reset below.
  if (owed != 0) AddToGold(owed);
  LocalSave::SetInt(OWED_GOLD, 0);
}

int32_t OwedGold::Away() { return LocalSave::GetIntInRange(AWAY_GOLD, 0, 0, kMaxOwed); }

void OwedGold::BookAway(int32_t gold, int32_t most) {
  const int32_t owed = Away();
  const int32_t booked = std::min(std::clamp(most, 0, kMaxOwed), owed + std::clamp(gold, 0, kMaxOwed));
  // The second test rewrites a stored value that was out of range even when the booked amount
  // equals the corrected one.
  if (booked != owed || LocalSave::GetInt(AWAY_GOLD, 0) != owed) LocalSave::SetInt(AWAY_GOLD, booked);
}

int32_t OwedGold::CollectAway() {
  if (!LocalSave::HasKey(AWAY_GOLD)) return 0;
  const int32_t owed = Away();
  LocalSave::Group collect;
  if (owed != 0) {
    // Stays alive until the block closes, so the gold is added while it is in force.
    LevelIncome::Outside notPlay;
    AddToGold(owed);
  }
  LocalSave::SetInt(AWAY_GOLD, 0);
  return owed;
}
