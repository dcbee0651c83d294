// en-US number and date text: formatting and the strict date parser.
#include "engine/core/Culture.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/DateTime.h"

namespace engine {
namespace {

// Reads the date text left to right; every step either consumes what it expects or fails.
class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  bool Char(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Between minDigits and maxDigits decimal digits, nothing else (no sign, no blank).
  bool Number(int minDigits, int maxDigits, int& out) {
    int value = 0;
    int digits = 0;
    while (!AtEnd() && digits < maxDigits && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_] - '0');
      ++pos_;
      ++digits;
    }
    if (digits < minDigits) return false;
    // A run longer than allowed ("123/1/2026") must not parse as a shorter number.
    if (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') return false;
    out = value;
    return true;
  }

  // "AM" or "PM" in either case; sets pm.
  bool Meridiem(bool& pm) {
    if (text_.size() - pos_ < 2) return false;
    const char first = static_cast<char>(text_[pos_] & ~0x20);
    const char second = static_cast<char>(text_[pos_ + 1] & ~0x20);
    if (second != 'M' || (first != 'A' && first != 'P')) return false;
    pm = first == 'P';
    pos_ += 2;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::string Culture::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Fixed notation without a precision is the shortest fixed text that round-trips.
  // The longest is a denormal: "-0." and 45 digits, well inside the buffer.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::string Culture::FormatInt(std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Culture::FormatDateTime(const DateTime& value) {
  const int hour12 = value.hour() % 12 == 0 ? 12 : value.hour() % 12;
  return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", value.month(), value.day(), value.year(), hour12,
                     value.minute(), value.second(), value.hour() < 12 ? "AM" : "PM");
}

bool Culture::TryParseDateTime(std::string_view text, DateTime& out) {
  TextCursor cursor(text);
  int month = 0, day = 0, year = 0;
  if (!cursor.Number(1, 2, month) || !cursor.Char('/') || !cursor.Number(1, 2, day) ||
      !cursor.Char('/') || !cursor.Number(4, 4, year)) {
    return false;
  }
  int hour = 0, minute = 0, second = 0;
  if (!cursor.AtEnd()) {
    if (!cursor.Char(' ') || !cursor.Number(1, 2, hour) || !cursor.Char(':') ||
        !cursor.Number(2, 2, minute) || !cursor.Char(':') || !cursor.Number(2, 2, second)) {
      return false;
    }
    if (!cursor.AtEnd()) {
      bool pm = false;
      if (!cursor.Char(' ') || !cursor.Meridiem(pm) || !cursor.AtEnd()) return false;
      if (hour < 1 || hour > 12) return false;
      // 12 AM is midnight and 12 PM is noon.
      hour = hour % 12 + (pm ? 12 : 0);
    }
  }
  if (!DateTime::IsValid(year, month, day, hour, minute, second)) return false;
  out = DateTime(year, month, day, hour, minute, second);
  return true;
}

}  // namespace engine
