// One kind of upgrade: its level, price, texts and how the next level is bought.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/economy/DataType.h"

// The kinds only fill in their constants and value text; all arithmetic, persistence and buying
// is here. Only the level is persisted, under saveKey + MapId ("EquipData0").
class BaseDataInfo {
 public:
  // Not used by any formula; kept with the other constants of the price curve.
  static constexpr float MAP_COST_MUL = 1000.0f;

  virtual ~BaseDataInfo() = default;
  BaseDataInfo(const BaseDataInfo&) = delete;
  BaseDataInfo& operator=(const BaseDataInfo&) = delete;

  // Short English name of the kind; also the name of its icon sprite in the "UI" pack.
  const std::string& StrDes() const { return m_strDes; }
  void SetStrDes(std::string value) { m_strDes = std::move(value); }
  // Icon slot, by sprite name; nothing sets it (the upgrade list loads the icon by StrDes).
  const std::string& SpIcon() const { return m_spIcon; }
  void SetSpIcon(std::string value) { m_spIcon = std::move(value); }
  int32_t MapId() const { return m_mapId; }
  void SetMapId(int32_t value) { m_mapId = value; }
  ::DataType DataType() const { return m_dataType; }
  void SetDataType(::DataType value) { m_dataType = value; }

  int32_t DataLevel() const { return m_dataLevel; }
  // Persists the level at once; sends nothing.
  void SetDataLevel(int32_t value);
  std::string SaveKey() const;

  virtual void InitData() = 0;
  virtual std::string GetAttributeDes() const = 0;
  virtual float GetAttribute() const;
  virtual float GetDefaultAttribute() const;
  virtual std::string GetDes() const;
  // Price of the next level in gold.
  virtual int32_t GetCost() const;
  // Below the highest level and the player has the price.
  virtual bool CanUpgrade() const;
  // Buys one level with no check of its own: callers ask CanUpgrade first.
  virtual void Unlock();
  virtual float GetProgress() const;
  // Back to level 0 (persisted) and announced; no gold moves.
  virtual void Respawn();

  // "Max" at the highest level, otherwise "$" and the price.
  std::string GetCostDes() const;
  float GetDefaultValue() const;
  bool IsMax() const;
  float GetMaxValue() const;
  void TryUpgrade();

  int32_t maxLevel = 0;
  int32_t defaultCost = 0;
  float costMul = 1.0f;
  float defaultAttribute = 0.0f;
  float addAttribute = 0.0f;
  std::string saveKey = "BottomDataInfo";
  std::string eventLogName = "bottom";
  std::string desLogName;
  std::string des;

 protected:
  explicit BaseDataInfo(int32_t _mapId) : m_mapId(_mapId) {}

  // The steps every kind's InitData shares, from the kind's row of the upgrade table; the level is
  // read, within 0..the kind's highest level, without writing it back.
  void InitKind(::DataType type);
  // GetCost of the price curve, before any kind's exception.
  int32_t CurveCost() const;
  // "lv." and the level counted from 1, the value text of most kinds.
  std::string LevelText() const;
  // Float to int32 by truncation toward zero; out of range (only reachable far past the highest
  // level) saturates instead of being undefined.
  static int32_t Truncate(float value);

  int32_t m_dataLevel = 0;

 private:
  std::string m_strDes;
  std::string m_spIcon;
  int32_t m_mapId = 0;
  ::DataType m_dataType = ::DataType::WateringCar;
};
