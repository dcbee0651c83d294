// The player's gold: kept, persisted and announced on every change.
#pragma once

#include <cstdint>

#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"

class CurrencyMgr : public Singleton<CurrencyMgr> {
 public:
  static constexpr const char* GOLD = SaveKeys::GOLD;

  // Loads the gold, brought into 0..the most an int holds; sends nothing.
  void Init();
  void Clear() {}

  int32_t Gold() const { return m_gold; }
  // Every change of gold goes through here: stored at once, then GoldChange [new - old, new] is
  // sent, also when the amount does not change. No floor: callers check prices first.
  void SetGold(int32_t value);
  // A gain: gold stops at the most an int holds instead of wrapping; a negative amount gains nothing.
  void AddGold(int32_t amount);
  // A price paid: a negative price takes nothing (a purchase never adds gold), and gold stops at 0.
  void SpendGold(int32_t cost);

 private:
  friend class Singleton<CurrencyMgr>;
  CurrencyMgr() = default;

  int32_t m_gold = 0;
};
