// Calendar arithmetic for DateTime on the proleptic Gregorian calendar.
#include "engine/core/DateTime.h"

#include <cassert>

namespace engine {
namespace {

// Turns civil dates into a running count of days from 1/1/1970 and back, and builds the date
// operations on that count. AddDays goes to the day number, adds, and returns through
// FromDayNumber; the differences turn both readings into seconds and subtract. No time zone or
// clock change enters, so a day is 86400 seconds throughout.
constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1/1/1970 to a civil date. Counting years from March puts the leap day last,
// so the month lengths follow a fixed pattern and no table is needed.
std::int32_t DaysFromCivil(int year, int month, int day) {
  // January and February count as months 10 and 11 of the year that began the March before.
  const int y = year - (month <= 2 ? 1 : 0);
  // Shifting negative years by 399 makes the division round down, so yearOfEra stays in 0..399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  // 1/1/1970 gives y 1969, era 4, yearOfEra 369 and dayOfYear 306, so dayOfEra is 135080 and the
  // result 584388 + 135080 - 719468 = 0.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::int64_t SecondsSinceEpoch(const DateTime& t) {
  // Widened before multiplying: 32 bits would overflow past day 24855, early in 2038.
  return static_cast<std::int64_t>(t.DayNumber()) * kSecondsPerDay + t.hour() * 3600 +
         t.minute() * 60 + t.second();
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second) {
  assert(IsValid(year, month, day, hour, minute, second));
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
  // The month is checked before DaysInMonth; 2/29/2023 fails because 29 > 28.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59;
}

DateTime DateTime::FromDayNumber(std::int32_t dayNumber) {
  const int z = dayNumber + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  // The corrections keep a closing leap day in its own year: day 1460 gives 1459 / 365 = 3, where
  // plain division would give 4.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula: dayOfYear 306 gives 1532 / 153 = 10, which is January, day 1.
  const int monthFromMarch = (5 * dayOfYear + 2) / 153;
  DateTime result;
  result.day_ = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  result.month_ = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  result.year_ = yearOfEra + era * 400 + (result.month_ <= 2 ? 1 : 0);
  return result;
}

std::int32_t DateTime::DayNumber() const { return DaysFromCivil(year_, month_, day_); }

DateTime DateTime::Date() const {
  DateTime result = *this;
  result.hour_ = result.minute_ = result.second_ = 0;
  return result;
}

DateTime DateTime::AddDays(int days) const {
  DateTime result = FromDayNumber(DayNumber() + days);
  result.hour_ = hour_;
  result.minute_ = minute_;
  result.second_ = second_;
  return result;
}

int DateTime::WholeDaysBetween(const DateTime& from, const DateTime& to) {
  // Integer division in C++ truncates toward zero, which is the rounding wanted here.
  return static_cast<int>(SecondsBetween(from, to) / kSecondsPerDay);
}

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  return SecondsSinceEpoch(to) - SecondsSinceEpoch(from);
}

}  // namespace engine
