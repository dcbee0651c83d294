// The watering car goes on earning while the game is closed: from the time the game was last seen
// running with the car at work to the next start, up to two hours of its income. The clock is the
// sign-in's (engine::Clock), so a test stands on any day and hour.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/DateTime.h"
#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"

class AwayIncome : public Singleton<AwayIncome> {
 public:
  static constexpr const char* LAST_SEEN_TIME = SaveKeys::LAST_SEEN_TIME;
  // The most a time away pays for: a long break earns a full collect, and coming back beats staying away.
  static constexpr int64_t kCapSeconds = 2 * 60 * 60;
  // A last-seen time up to this far ahead of the clock (a trip west, a clock put back a little) is
  // waited for; further ahead, it came from a clock set ahead and the count starts again from now.
  static constexpr int64_t kAheadKeptSeconds = 24 * 60 * 60;
  // The car pays this every period of its level, as in play.
  static constexpr int32_t kGoldPerPeriod = 10;

  // Seconds between two of the car's payouts at `carLevel` (1 and up).
  static int32_t PeriodSeconds(int32_t carLevel);
  // The gold of `secondsAway` at `carLevel`: whole periods of at most kCapSeconds; nothing without a
  // car or for a time that ran backwards.
  static int32_t Amount(int32_t carLevel, int64_t secondsAway);

  // The player's start-up: with the car bought, what it earned since the last-seen time is booked as
  // away gold (never more than the cap in all) and now becomes the last-seen time, in one group.
  // Returns the away gold owed, to show; 0 when there is nothing to collect. A look does nothing.
  int32_t BookAtStart();
  // Play with the car at work: now is the last-seen time (a later one kept within kAheadKeptSeconds).
  void Stamp();
  // A look shows the save without playing it: nothing is booked at its start.
  void SetLook(bool look) { look_ = look; }

 private:
  friend class Singleton<AwayIncome>;
  AwayIncome() = default;

  // The saved last-seen time; none when it was never written or is no date (said once).
  std::optional<engine::DateTime> SavedStamp();
  // Saves `now` as the last-seen time unless `saved` is a later one within kAheadKeptSeconds.
  static void StampUnlessAhead(const engine::DateTime& now, const std::optional<engine::DateTime>& saved);

  bool look_ = false;
  bool badStampLogged_ = false;
};
