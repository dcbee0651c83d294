// What the level being played has paid so far: every gold gain from play (fires, deliveries, pick-ups,
// the watering car) since the level started. Purchases do not lower it; gifts outside play (the daily
// sign-in) are kept out. Persisted, so a restart mid-level goes on counting.
#pragma once

#include <cstdint>

#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"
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
  // The level is won: its pay is kept for the won level's window and the saved count starts again, in
  // the win's group, so a stop with that window open does not carry the pay into the next level.
  void EndLevel();
  // What the level last won paid, as EndLevel found it.
  int32_t WonGold() const { return wonGold_; }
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
  Subscriptions messages_;
  LevelIncome() = default;
  int outside_ = 0;
  int32_t wonGold_ = 0;
};
