// Pricing, texts, persistence and buying shared by every kind of upgrade.
#include "game/economy/BaseDataInfo.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "game/core/Send.h"
#include "game/data/LocalSave.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/UpgradeKind.h"

void BaseDataInfo::SetDataLevel(int32_t value) {
  m_dataLevel = value;
  LocalSave::SetInt(SaveKey(), value);
}

std::string BaseDataInfo::SaveKey() const { return saveKey + std::to_string(m_mapId); }

float BaseDataInfo::GetAttribute() const { return defaultAttribute + addAttribute * static_cast<float>(m_dataLevel); }

float BaseDataInfo::GetDefaultAttribute() const { return defaultAttribute; }

std::string BaseDataInfo::GetDes() const { return des; }

int32_t BaseDataInfo::GetCost() const { return CurveCost(); }

int32_t BaseDataInfo::CurveCost() const {
  // Single precision throughout, as the price table was tuned with.
  const float b = static_cast<float>(m_dataLevel + 1);
  const float p = std::pow(b, costMul);
  const float x = p * static_cast<float>(defaultCost);
  return Truncate(x);
}

bool BaseDataInfo::CanUpgrade() const {
  if (IsMax()) return false;
  return CurrencyMgr::Instance().Gold() >= GetCost();
}

void BaseDataInfo::Unlock() {
  const int32_t cost = GetCost();
  {
    // The price and the level are saved as one change: a crash between them must not keep the gold
    // spent and the level unbought.
    LocalSave::Group purchase;
    // Gold first: a gold listener still sees the old level, a data listener sees both changes.
    CurrencyMgr::Instance().SpendGold(cost);
    SetDataLevel(m_dataLevel + 1);
  }
  Send::SendMsg(SendType::DataChange, {m_dataType});
}

float BaseDataInfo::GetProgress() const { return static_cast<float>(m_dataLevel) / static_cast<float>(maxLevel); }

void BaseDataInfo::Respawn() {
  SetDataLevel(0);
  Send::SendMsg(SendType::DataChange, {m_dataType});
}

std::string BaseDataInfo::GetCostDes() const {
  if (IsMax()) return "Max";
  return "$" + std::to_string(GetCost());
}

float BaseDataInfo::GetDefaultValue() const { return defaultAttribute; }

bool BaseDataInfo::IsMax() const { return m_dataLevel >= maxLevel; }

float BaseDataInfo::GetMaxValue() const { return defaultAttribute + addAttribute * static_cast<float>(maxLevel); }

void BaseDataInfo::TryUpgrade() {
  if (CanUpgrade()) Unlock();
}

void BaseDataInfo::InitKind(::DataType type) {
  const UpgradeKind* kind = UpgradeKindOf(type);
  assert(kind != nullptr && "every DataType has a row in the upgrade table");
  defaultAttribute = 1.0f;
  addAttribute = 1.0f;
  maxLevel = kind->maxLevel;
  defaultCost = 100;
  SetStrDes(kind->name);
  desLogName = kind->desLogName;
  des = kind->des;
  m_dataType = type;
  saveKey = kind->saveKey;
  // A level outside 0..the highest would price, pay or reach what no purchase can.
  m_dataLevel = LocalSave::GetIntInRange(SaveKey(), 0, 0, kind->maxLevel);
}

int32_t BaseDataInfo::Truncate(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string BaseDataInfo::LevelText() const { return "lv." + std::to_string(m_dataLevel + 1); }
