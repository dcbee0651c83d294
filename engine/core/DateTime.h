// A local civil date and time to the second, with calendar arithmetic by whole days.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A wall-clock reading with no time zone attached: what the player's calendar shows.
// Years run from 1 to 9999, the range the date text can carry.
class DateTime {
 public:
  // 1/1/1970 00:00:00, the first day of the day numbers.
  constexpr DateTime() = default;
  // The components must satisfy IsValid; the text parser checks before it builds one.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  static bool IsLeapYear(int year);
  // 0 for a month outside 1..12.
  static int DaysInMonth(int year, int month);
  static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Day 0 is 1/1/1970; earlier days are negative. The result is at 00:00.
  static DateTime FromDayNumber(std::int32_t dayNumber);
  std::int32_t DayNumber() const;

  int year() const { return year_; }
  int month() const { return month_; }
  int day() const { return day_; }
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  int second() const { return second_; }

  // The same day at 00:00.
  DateTime Date() const;
  // Moves by calendar days and keeps the time of day.
  DateTime AddDays(int days) const;
  // Whole days in (to - from), truncated toward zero: 1 day 23 hours counts as 1, minus 1 day
  // 23 hours as -1.
  static int WholeDaysBetween(const DateTime& from, const DateTime& to);
  // Seconds in (to - from); negative when `to` is earlier.
  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

  // The fields are declared from the largest unit down, so member-wise order is time order.
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  int year_ = 1970;
  int month_ = 1;
  int day_ = 1;
  int hour_ = 0;
  int minute_ = 0;
  int second_ = 0;
};

}  // namespace engine
