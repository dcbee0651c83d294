// Text rules of the designer tables: trimming, splitting and the number and flag spellings.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class TableText {
 public:
  // Drops white space at both ends: ASCII blanks and control spaces, and the Unicode spaces
  // (no-break, ideographic, ...) that spreadsheet exports leave behind.
  static std::string_view Trim(std::string_view text);

  // Splits on one character; with dropEmpty, pieces of length 0 are left out.
  static std::vector<std::string_view> Split(std::string_view text, char separator, bool dropEmpty);

  // Decimal integer with an optional sign; none when the text is not one or does not fit.
  static std::optional<int32_t> ParseInt32(std::string_view text);
  static std::optional<int64_t> ParseInt64(std::string_view text);
  // Decimal number with "." as the decimal point and an optional exponent; none otherwise.
  static std::optional<float> ParseFloat(std::string_view text);
  // "true" or "false" in any case.
  static std::optional<bool> ParseBool(std::string_view text);
};
