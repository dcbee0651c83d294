// What the level being played has paid so far: every gold gain from play (fires, deliveries, pick-ups,
// the watering car) since the level started. Purchases do not lower it; gifts outside play (the daily
// sign-in) are kept out. Persisted, so a restart mid-level goes on counting.
#pragma once

#include <cstdint>

#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"

class LevelIncome : public Singleton<LevelIncome> {
 public:
  static constexpr const char* LEVEL_GOLD = SaveKeys::LEVEL_GOLD;

  // Listens to every gold change.
  void Init();
  void Clear();
  int32_t Gold() const;
  // A new level starts from nothing.
  void Reset();
  void OnGoldChange(const MsgArgs& arguments);

  // Gold changes made while one of these lives are not the level's pay.
  class Outside {
   public:
    Outside() { ++Instance().outside_; }
    ~Outside() { --Instance().outside_; }
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;
  };

 private:
  friend class Singleton<LevelIncome>;
  LevelIncome() = default;
  int outside_ = 0;
};
