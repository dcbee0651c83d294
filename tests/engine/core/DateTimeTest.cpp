// Calendar arithmetic of DateTime: day numbers, leap years, day steps and whole-day distances.
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the calendar from fixed points outward: known day numbers first, then a day-by-day walk,
// then the operations built on dates. The table pins day 0 to 1 January 1970, with negative
// numbers before it, and reaches the first and last years accepted. The walk keeps its own
// calendar and needs only the month lengths from DateTime. The remaining tests cover validity, day
// steps, signed distances and ordering.
TEST(DateTimeTest, DayNumbersOfKnownDates) {
  struct Case {
    int year, month, day;
    std::int32_t dayNumber;
  };
  const Case cases[] = {
      {1970, 1, 1, 0},      {1969, 12, 31, -1},    {2000, 3, 1, 11017},   {2024, 2, 29, 19782},
      {2026, 12, 22, 20809}, {1, 1, 1, -719162},   {9999, 12, 31, 2932896},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    EXPECT_EQ(DateTime(c.year, c.month, c.day).DayNumber(), c.dayNumber);
    EXPECT_EQ(DateTime::FromDayNumber(c.dayNumber), DateTime(c.year, c.month, c.day));
  }
}

// Walking every day of four centuries checks both conversions against each other and
// against the month lengths, including every leap-year rule.
TEST(DateTimeTest, ConsecutiveDayNumbersAreConsecutiveDates) {
  // One day before the first number tested, because the loop steps `expected` forward before
  // comparing.
  DateTime expected(1899, 12, 31);
  for (std::int32_t n = DateTime(1900, 1, 1).DayNumber(); n <= DateTime(2300, 12, 31).DayNumber(); ++n) {
    int y = expected.year(), m = expected.month(), d = expected.day() + 1;
    // After 31 December 1999 the day is 32, so it becomes 1, the month goes to 13 and wraps to 1,
    // and the year turns 2000.
    if (d > DateTime::DaysInMonth(y, m)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    expected = DateTime(y, m, d);
    const DateTime date = DateTime::FromDayNumber(n);
    // ASSERT stops at the first wrong day instead of reporting a mismatch for a long run of days
    // after it.
    ASSERT_EQ(date, expected) << "day " << n;
    ASSERT_EQ(date.DayNumber(), n);
  }
}

TEST(DateTimeTest, Validity) {
  EXPECT_TRUE(DateTime::IsValid(2024, 2, 29));
  // 2000 is a leap year because it divides by 400; 2100 divides by 100 but not by 400, so its 29
  // February is refused.
  EXPECT_TRUE(DateTime::IsValid(2000, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(2100, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(2026, 2, 29));
  EXPECT_FALSE(DateTime::IsValid(2026, 4, 31));
  EXPECT_FALSE(DateTime::IsValid(2026, 13, 1));
  EXPECT_FALSE(DateTime::IsValid(2026, 0, 1));
  EXPECT_FALSE(DateTime::IsValid(2026, 1, 0));
  EXPECT_FALSE(DateTime::IsValid(0, 1, 1));
  EXPECT_FALSE(DateTime::IsValid(10000, 1, 1));
  EXPECT_TRUE(DateTime::IsValid(2026, 1, 1, 23, 59, 59));
  EXPECT_FALSE(DateTime::IsValid(2026, 1, 1, 24, 0, 0));
  EXPECT_FALSE(DateTime::IsValid(2026, 1, 1, 0, 60, 0));
  EXPECT_FALSE(DateTime::IsValid(2026, 1, 1, 0, 0, 60));
}

TEST(DateTimeTest, AddDaysCrossesMonthsAndYearsAndKeepsTheTime) {
  const DateTime newYearsEve(2026, 12, 31, 13, 7, 9);
  EXPECT_EQ(newYearsEve.AddDays(1), DateTime(2027, 1, 1, 13, 7, 9));
  // No 29 February lies in 2026, so 365 days back is the same date a year earlier.
  EXPECT_EQ(newYearsEve.AddDays(-365), DateTime(2025, 12, 31, 13, 7, 9));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2026, 2, 28).AddDays(1), DateTime(2026, 3, 1));
  EXPECT_EQ(DateTime(2026, 3, 1).AddDays(-1), DateTime(2026, 2, 28));
  EXPECT_EQ(newYearsEve.AddDays(0), newYearsEve);
  EXPECT_EQ(newYearsEve.Date(), DateTime(2026, 12, 31));
}

TEST(DateTimeTest, WholeDaysBetweenTruncatesTowardZero) {
  const DateTime midnight(2026, 3, 7);
  struct Case {
    DateTime from;
    int days;
  };
  // Distances run from each row's date to `midnight`. The 8 March 23:00 row is -47 hours, which
  // truncates to -1 where rounding down would give -2.
  const Case cases[] = {
      {DateTime(2026, 3, 7), 0},
      {DateTime(2026, 3, 6), 1},
      {DateTime(2026, 3, 5, 0, 0, 1), 1},   // 1 day 23:59:59 counts as 1
      {DateTime(2026, 3, 6, 0, 0, 1), 0},   // just short of a day
      {DateTime(2026, 3, 8), -1},            // the clock was set back
      {DateTime(2026, 3, 8, 23, 0, 0), -1},  // minus 1 day 23 hours
      {DateTime(2025, 3, 7), 365},
      {DateTime(2024, 3, 7), 730},
      {DateTime(2024, 2, 7), 759},           // 29 February 2024 lies in between
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::WholeDaysBetween(c.from, midnight), c.days)
        << c.from.year() << "-" << c.from.month() << "-" << c.from.day() << " " << c.from.hour();
  }
}

TEST(DateTimeTest, SecondsBetweenCountsEveryCalendarDayAndSecond) {
  const DateTime to(2024, 3, 1, 0, 0, 5);
  EXPECT_EQ(DateTime::SecondsBetween(DateTime(2024, 3, 1), to), 5);
  // One second finishes 28 February, 86400 cover the 29th and five more reach `to`.
  EXPECT_EQ(DateTime::SecondsBetween(DateTime(2024, 2, 28, 23, 59, 59), to), 86400 + 6) << "29 February lies in between";
  EXPECT_EQ(DateTime::SecondsBetween(to, DateTime(2024, 2, 29, 23, 0, 0)), -3605) << "the clock was set back";
  // The day numbers 2932896 and -719162 are 3652058 days apart; times 86400 that is far beyond 32
  // bits, so the result must be 64-bit.
  EXPECT_EQ(DateTime::SecondsBetween(DateTime(1, 1, 1), DateTime(9999, 12, 31)), 315537811200LL);
}

TEST(DateTimeTest, OrderFollowsTime) {
  EXPECT_LT(DateTime(2026, 12, 31, 23, 59, 59), DateTime(2027, 1, 1));
  // The earlier date has the larger day, so comparing fields in the wrong order would fail here;
  // the next pair does the same with seconds and minutes.
  EXPECT_LT(DateTime(2026, 1, 2), DateTime(2026, 2, 1));
  EXPECT_LT(DateTime(2026, 1, 1, 0, 0, 59), DateTime(2026, 1, 1, 0, 1, 0));
  EXPECT_GT(DateTime(2026, 1, 1, 12), DateTime(2026, 1, 1, 11, 59, 59));
  EXPECT_EQ(DateTime(), DateTime(1970, 1, 1));
}

}  // namespace
}  // namespace engine
