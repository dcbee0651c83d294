// en-US number and date text: the exact texts the save and the screens show, and the parser's rejects.
#include "engine/core/Culture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/DateTime.h"

namespace engine {
namespace {

TEST(CultureTest, FloatText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {100.0f, "100"},       {1.5f, "1.5"},        {0.1f, "0.1"},         {-2.25f, "-2.25"},
      {0.0f, "0"},           {0.3f, "0.3"},        {1.0f / 3.0f, "0.33333334"}, {16777216.0f, "16777216"},
      {123456.7f, "123456.7"}, {0.0001f, "0.0001"}, {1e10f, "10000000000"}, {-0.5f, "-0.5"},
      {std::numeric_limits<float>::infinity(), "Infinity"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture::FormatFloat(c.value), c.text) << c.text;
}

// Whatever the value, the text is plain decimal and reads back as the same float.
TEST(CultureTest, FloatTextRoundTripsWithoutExponent) {
  std::uint32_t bits = 0x3DCCCCCD;  // 0.1f, then a spread of other bit patterns
  for (int i = 0; i < 20000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) continue;
    const std::string text = Culture::FormatFloat(value);
    ASSERT_EQ(text.find_first_of("eE,"), std::string::npos) << text;
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
  }
}

TEST(CultureTest, IntText) {
  EXPECT_EQ(Culture::FormatInt(0), "0");
  EXPECT_EQ(Culture::FormatInt(1234567), "1234567");
  EXPECT_EQ(Culture::FormatInt(-45), "-45");
  EXPECT_EQ(Culture::FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(Culture::FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(CultureTest, DateTimeText) {
  struct Case {
    DateTime value;
    const char* text;
  };
  const Case cases[] = {
      {DateTime(2026, 12, 22), "12/22/2026 12:00:00 AM"},
      {DateTime(2026, 3, 5, 13, 7, 9), "3/5/2026 1:07:09 PM"},
      {DateTime(2024, 3, 7, 12, 0, 0), "3/7/2024 12:00:00 PM"},
      {DateTime(2024, 3, 7, 0, 59, 59), "3/7/2024 12:59:59 AM"},
      {DateTime(2024, 3, 7, 11, 30, 0), "3/7/2024 11:30:00 AM"},
      {DateTime(2024, 3, 7, 23, 59, 59), "3/7/2024 11:59:59 PM"},
      {DateTime(5, 1, 1), "1/1/0005 12:00:00 AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Culture::FormatDateTime(c.value), c.text);
    DateTime parsed;
    EXPECT_TRUE(Culture::TryParseDateTime(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.value) << c.text;
  }
}

TEST(CultureTest, ParsesTheOtherAcceptedForms) {
  struct Case {
    const char* text;
    DateTime value;
  };
  const Case cases[] = {
      {"3/7/2024", DateTime(2024, 3, 7)},
      {"03/07/2024", DateTime(2024, 3, 7)},
      {"3/7/2024 0:00:00", DateTime(2024, 3, 7)},
      {"3/7/2024 13:07:09", DateTime(2024, 3, 7, 13, 7, 9)},
      {"3/7/2024 23:59:59", DateTime(2024, 3, 7, 23, 59, 59)},
      {"2/29/2024 1:02:03 pm", DateTime(2024, 2, 29, 13, 2, 3)},
  };
  for (const Case& c : cases) {
    DateTime parsed;
    EXPECT_TRUE(Culture::TryParseDateTime(c.text, parsed)) << c.text;
    EXPECT_EQ(parsed, c.value) << c.text;
  }
}

TEST(CultureTest, RejectsMalformedAndImpossibleDates) {
  const char* rejects[] = {
      "",
      "13/1/2026",                 // month 13
      "0/1/2026",
      "2/30/2026",                 // February 30
      "2/29/2026 12:00:00 AM",     // not a leap year
      "2/29/2100",
      "4/31/2026",
      "1/1/26",                    // two-digit year
      "1/1/20266",
      "123/1/2026",
      "1/1/2026 13:00:00 PM",      // hour 13 with AM/PM
      "1/1/2026 0:00:00 AM",       // hour 0 with AM/PM
      "1/1/2026 24:00:00",
      "1/1/2026 1:60:00 PM",
      "1/1/2026 1:00:60 PM",
      "1/1/2026 1:5:00 PM",        // minutes need two digits
      "1/1/2026 1:00 PM",          // seconds are required
      "1/1/2026 1:00:00 XM",
      "1/1/2026 1:00:00 AMX",
      "1/1/2026 1:00:00  AM",
      " 1/1/2026",
      "1/1/2026 ",
      "1-1-2026",
      "2026/1/1",
      "+1/1/2026",
      "1/1/0000",
      "January 1, 2026",
  };
  for (const char* text : rejects) {
    DateTime parsed(1999, 9, 9);
    EXPECT_FALSE(Culture::TryParseDateTime(text, parsed)) << '"' << text << '"';
    EXPECT_EQ(parsed, DateTime(1999, 9, 9)) << "changed by a failed parse of \"" << text << '"';
  }
}

// Every date text the game writes reads back as the same moment, across leap days and years.
TEST(CultureTest, DateTextRoundTrips) {
  DateTime t(1999, 12, 25, 0, 0, 0);
  for (int i = 0; i < 5000; ++i) {
    DateTime parsed;
    const std::string text = Culture::FormatDateTime(t);
    ASSERT_TRUE(Culture::TryParseDateTime(text, parsed)) << text;
    ASSERT_EQ(parsed, t) << text;
    // Steps of one day and 7 h 13 min 17 s visit every hour, both halves of the day and odd seconds.
    const int seconds = t.hour() * 3600 + t.minute() * 60 + t.second() + 7 * 3600 + 13 * 60 + 17;
    t = DateTime(t.year(), t.month(), t.day()).AddDays(1 + seconds / 86400);
    t = DateTime(t.year(), t.month(), t.day(), seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
  }
}

}  // namespace
}  // namespace engine
