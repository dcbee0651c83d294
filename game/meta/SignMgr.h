// The daily sign-in: claimed days, the date of the last claim and the days of the sign table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"
#include "game/meta/SignInfo.h"

// Days are claimed in order, at most one per calendar day; missed days cost nothing. Dates are
// local calendar dates at 00:00 in the en-US date text ("3/7/2024 12:00:00 AM").
class SignMgr : public Singleton<SignMgr> {
 public:
  static constexpr const char* LAST_SIGNED_TIME = SaveKeys::LAST_SIGNED_TIME;

  // Computes the day distance, then builds the days.
  void Init();
  void Clear() {}
  void InitList();
  // Recomputes the day distance and every day's state.
  void RefreshList();
  bool HasCanSign();
  // The first day with that number, or null.
  SignInfo* GetSignInfo(int32_t day) const;
  // Claims the day if it is CanSign: counts it, records today, pays its reward as gold.
  void TrySign(int32_t day);

  // Days claimed so far, shared with the SignInDay task counter.
  int32_t SignDay() const;
  // Stores the count, then sends TaskValueChange [SignInDay] and SignDayChange [count].
  void SetSignDay(int32_t value);
  // The date of the last claim as text; yesterday when nothing was ever claimed.
  std::string LastSignedTime() const;
  void SetLastSignedTime(const std::string& value);

  std::vector<std::unique_ptr<SignInfo>> signInfoList;
  // Whole days from the last claim to today: 0 on a claim's day, 1 the next day and on a first
  // run, -1 when the clock was set back a day before the last claim. A date that is no date, or
  // further ahead, counts as never signed (1).
  int32_t dayInterval = 0;
  // How far ahead of today a saved date may be and still be waited for.
  static constexpr int32_t kDaysAheadKept = 1;
  // Claimed days are counted up to here, so the next day's number always exists.
  static constexpr int32_t kMaxSignDay = 1000000;

 private:
  friend class Singleton<SignMgr>;
  SignMgr() = default;

  void ComputeDayInterval();

  // The damaged date has been logged; it is not logged again until a good one is seen.
  bool badDateLogged_ = false;
};
