// The player's gold: kept, persisted and announced on every change.
#include "game/economy/CurrencyMgr.h"

#include "game/core/Send.h"
#include "game/data/LocalSave.h"

void CurrencyMgr::Init() { m_gold = LocalSave::GetInt(GOLD, 0); }

void CurrencyMgr::SetGold(int32_t value) {
  const int32_t old = m_gold;
  m_gold = value;
  LocalSave::SetInt(GOLD, value);
  // Wrapping difference: gold has no overflow guard and play cannot reach the limit.
  const int32_t diff = static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(old));
  Send::SendMsg(SendType::GoldChange, {diff, value});
}
