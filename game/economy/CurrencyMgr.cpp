// The player's gold: kept, persisted and announced on every change.
#include "game/economy/CurrencyMgr.h"

#include <algorithm>
#include <limits>

#include "game/core/Send.h"
#include "game/data/LocalSave.h"
#include "game/data/SaturatingInt.h"

void CurrencyMgr::Init() { m_gold = LocalSave::GetIntInRange(GOLD, 0, 0, std::numeric_limits<int32_t>::max()); }

void CurrencyMgr::SetGold(int32_t value) {
  const int32_t old = m_gold;
  m_gold = value;
  LocalSave::SetInt(GOLD, value);
  // Computed without overflow whatever the two amounts are.
  const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(old));
  Send::SendMsg(SendType::GoldChange, {diff, value});
}

void CurrencyMgr::AddGold(int32_t amount) { SetGold(SaturatingAdd(m_gold, std::max(amount, 0))); }

void CurrencyMgr::SpendGold(int32_t cost) { SetGold(std::max(SaturatingAdd(m_gold, -std::max(cost, 0)), 0)); }
