// The level's pay, counted from the gold changes.
#include "game/economy/LevelIncome.h"

#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/data/LocalSave.h"
#include "game/data/SaturatingInt.h"

void LevelIncome::Init() { messages_.Add(SendType::GoldChange, BroadcastCallBack::Bind(this, &LevelIncome::OnGoldChange)); }

void LevelIncome::Clear() { messages_.Clear(); }

int32_t LevelIncome::Gold() const { return LocalSave::GetInt(LEVEL_GOLD, 0); }

void LevelIncome::Reset() { LocalSave::SetInt(LEVEL_GOLD, 0); }

void LevelIncome::EndLevel() {
  // Copied before Reset, which sets the saved count to 0.
  wonGold_ = Gold();
  Reset();
}

void LevelIncome::OnGoldChange(const MsgArgs& arguments) {
  const int32_t diff = MsgArg<int32_t>(arguments, 0);
  // Spending arrives as a negative difference and is skipped. `outside_` is a count, so with
  // nested Outside objects gains stay excluded until the last one is gone.
  if (diff <= 0 || outside_ > 0) return;
  LocalSave::SetInt(LEVEL_GOLD, SaturatingAdd(Gold(), diff));
}
