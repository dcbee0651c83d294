// The watering car's income while the game is closed.
#include "game/economy/AwayIncome.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "game/data/LocalSave.h"
#include "game/economy/OwedGold.h"
#include "game/economy/WateringCarInfo.h"
#include "game/economy/WateringCarMgr.h"

namespace {

int32_t CarLevel() {
  const WateringCarInfo* info = WateringCarMgr::Instance().GetCurData();
  return info ? info->DataLevel() : 0;
}

}  // namespace

// Level 1 waits 30 seconds and level 10 waits 3; from level 11 on the floor of 1 holds, so Amount
// never divides by zero.
int32_t AwayIncome::PeriodSeconds(int32_t carLevel) { return std::max(1, 33 - 3 * carLevel); }

int32_t AwayIncome::Amount(int32_t carLevel, int64_t secondsAway) {
  if (carLevel <= 0 || secondsAway <= 0) return 0;
  // Capping before the division keeps the count at 7200 or less, so the narrowing below cannot
  // overflow. An unfinished period is dropped: at level 1, 95 seconds give 3 periods, 30 gold.
  const int64_t periods = std::min(secondsAway, kCapSeconds) / PeriodSeconds(carLevel);
  return static_cast<int32_t>(periods) * kGoldPerPeriod;
}

std::optional<engine::DateTime> AwayIncome::SavedStamp() {
  if (!LocalSave::HasKey(LAST_SEEN_TIME)) return std::nullopt;
  const std::string text = LocalSave::GetString(LAST_SEEN_TIME, "");
  engine::DateTime stamp;
  if (engine::Culture::TryParseDateTime(text, stamp)) return stamp;
  if (!badStampLogged_) {
    badStampLogged_ = true;
    engine::Log::Error(std::string(LAST_SEEN_TIME) + " holds \"" + engine::Log::Excerpt(text) +
                       "\", which is not a date; the time away counts from now");
  }
  return std::nullopt;
}

void AwayIncome::StampUnlessAhead(const engine::DateTime& now, const std::optional<engine::DateTime>& saved) {
  if (saved) {
    // Positive when the saved time is later than now: 3600 ahead is kept, while 90000 ahead or any
    // earlier time is overwritten.
    const int64_t ahead = engine::DateTime::SecondsBetween(now, *saved);
    if (ahead >= 0 && ahead <= kAheadKeptSeconds) return;
  }
  LocalSave::SetString(LAST_SEEN_TIME, engine::Culture::FormatDateTime(now));
}

int32_t AwayIncome::BookAtStart() {
  const int32_t level = CarLevel();
  if (look_ || level <= 0) return 0;
  const engine::DateTime now = engine::Clock::Now();
  // Holds the booking and the new stamp together; a stop between them could otherwise pay the same
  // time away twice.
  LocalSave::Group book;
  const std::optional<engine::DateTime> saved = SavedStamp();
  const int64_t away = saved ? engine::DateTime::SecondsBetween(*saved, now) : 0;
  // A stamp ahead of the clock makes `away` negative, which Amount turns into 0. The stamp moves
  // only after this, as `away` is measured from the old one.
  OwedGold::BookAway(Amount(level, away), Amount(level, kCapSeconds));
  StampUnlessAhead(now, saved);
  return OwedGold::Away();
}

void AwayIncome::Stamp() {
  if (look_ || CarLevel() <= 0) return;
  StampUnlessAhead(engine::Clock::Now(), SavedStamp());
}
