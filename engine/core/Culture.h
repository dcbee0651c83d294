// The en-US conventions for number and date text that the whole game uses, whatever the device locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DateTime;

class Culture {
 public:
  // Plain decimal, full stop as separator, no grouping and no exponent; the shortest text
  // that reads back as the same float (100 -> "100", 0.1f -> "0.1").
  static std::string FormatFloat(float value);
  static std::string FormatInt(std::int64_t value);

  // The general date and time text, "M/d/yyyy h:mm:ss AM|PM": 12/22/2026 12:00:00 AM.
  static std::string FormatDateTime(const DateTime& value);
  // Accepts the general form, the date alone ("M/d/yyyy", read as 00:00) and the 24-hour
  // form "M/d/yyyy H:mm:ss". Leaves `out` untouched and returns false for anything else,
  // including dates and times that do not exist.
  static bool TryParseDateTime(std::string_view text, DateTime& out);
};

}  // namespace engine
