// The upgrade kinds, each described once: what the records, the player's derived values, the main
// window, the bot, its ledger and the run report read about a kind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/DataType.h"
#include "game/gameplay/AreaType.h"

class BaseDataInfo;

// What a level of a kind is worth in play, as the upgrade panels show it: the value at a level and how
// it is written ("Tank {} → {}" with the two values, "Tank {} (max)" with one).
struct UpgradeGain {
  float (*valueAt)(int32_t level);
  // Decimals each value is written with.
  int decimals;
  // The line for the next level, before and after: "Tank {} → {}".
  const char* next;
  // The line at the highest level: "Tank {} (max)".
  const char* max;
  // The line that offers level 1 when level 0 means the station has nothing yet; nullptr when every
  // level 0 already plays ("Your first car is free! It earns ${} per minute").
  const char* first;
};

struct UpgradeKind {
  ::DataType type;
  // Short English name; also the name of the kind's icon sprite in the "UI" pack.
  const char* name;
  int32_t maxLevel;
  // What a level buys, as the upgrade list shows it.
  const char* des;
  // The kind's name in analytics events.
  const char* desLogName;
  // The level's store key is this prefix and the map id ("EquipData0").
  const char* saveKey;
  // The station that owns the record and whose zone offers it.
  AreaType station;
  // The title of the one-offer panel, for a kind alone at its station; nullptr in the list.
  const char* title;
  // The kind's word in the run report's win line ("upgrades car 1 elevator 0 ...").
  const char* reportName;
  UpgradeGain gain;
};

inline constexpr std::size_t kUpgradeKindCount = EnumTraits<::DataType>::entries.size();

// In DataType order: a kind's index is its DataType's value.
extern const std::array<UpgradeKind, kUpgradeKindCount> kUpgradeKinds;

// The kind's row; a value without a row (data newer than the code) reads as nullptr.
const UpgradeKind* UpgradeKindOf(::DataType type);
// The record of the kind, owned by its station; nullptr before the station's InitData.
BaseDataInfo* UpgradeRecordOf(::DataType type);
// The level of the kind's record; 0 before the station's InitData.
int32_t UpgradeLevelOf(::DataType type);
// The kind's gain line for a record at `level` with highest level `maxLevel`: the next level's before ->
// after, the value at the highest level, or the first level's offer. Empty for a value without a row.
std::string UpgradeGainText(::DataType type, int32_t level, int32_t maxLevel);
// The records a station offers, one per kind in table order (each nullptr before the station's InitData).
std::vector<BaseDataInfo*> UpgradeRecordsAt(AreaType station);
