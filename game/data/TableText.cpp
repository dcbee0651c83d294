// Text rules of the designer tables: trimming, splitting and the number and flag spellings.
#include "game/data/TableText.h"

#include <charconv>
#include <cstddef>

namespace {

// Byte length of the white-space character that starts at `p` (0 if there is none). UTF-8.
std::size_t SpaceLengthAt(const unsigned char* p, std::size_t avail) {
  // The avail checks come before the reads of p[1] and p[2], so a character cut off at the end of
  // the text is never read past.
  if (avail == 0) return 0;
  const unsigned char b0 = p[0];
  if (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
  if (avail >= 2 && b0 == 0xC2 && (p[1] == 0x85 || p[1] == 0xA0)) return 2;  // U+0085, U+00A0
  if (avail < 3) return 0;
  const unsigned char b1 = p[1];
  const unsigned char b2 = p[2];
  if (b0 == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;  // U+1680
  if (b0 == 0xE2 && b1 == 0x80 &&
      ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) {
    return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
  }
  if (b0 == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;  // U+205F
  if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;  // U+3000
  return 0;
}

std::size_t TrailingSpaceLength(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  // Tries the last one, two and three bytes; the match must fill the whole tail. For "5" followed
  // by E3 80 80, lengths 1 and 2 find nothing and length 3 matches, so only the full character is
  // removed.
  for (std::size_t len = 1; len <= 3 && len <= text.size(); ++len) {
    if (SpaceLengthAt(data + text.size() - len, len) == len) return len;
  }
  return 0;
}

// Drops a leading "+" (which from_chars refuses) and returns where the digits must start: after
// a "-" that from_chars reads itself, and never after "+-".
std::size_t NumberStart(std::string_view& text) {
  // The view is the caller's own and is shortened in place. "+5" becomes "5" with start 0, and
  // "-5" stays with start 1. "+-5" becomes "-5" with start 0, where the caller's digit check meets
  // the "-" and refuses it.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    return 0;
  }
  return !text.empty() && text.front() == '-' ? 1 : 0;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  const std::size_t at = NumberStart(text);
  // Also refuses empty text and a lone sign: for "-" the start is 1, which equals the size.
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // ec reports a value too large for T, such as 2147483648 for 32 bits. The end check refuses
  // leftovers such as "12a" or "12 ", so surrounding blanks must be trimmed beforehand.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string_view TableText::Trim(std::string_view text) {
  // Text made only of white space is used up in this loop, leaving the second one nothing to do.
  // The result is a view into the caller's buffer and lives no longer than it.
  for (;;) {
    const std::size_t n =
        SpaceLengthAt(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (n == 0) break;
    text.remove_prefix(n);
  }
  for (;;) {
    const std::size_t n = TrailingSpaceLength(text);
    if (n == 0) break;
    text.remove_suffix(n);
  }
  return text;
}

std::vector<std::string_view> TableText::Split(std::string_view text, char separator,
                                               bool dropEmpty) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    // Without dropEmpty, "a;b;" gives "a", "b" and an empty piece, and empty text gives one empty
    // piece. After a final separator start equals the size, which find and substr both accept.
    const std::size_t stop = text.find(separator, start);
    const std::string_view piece =
        text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
    if (!(dropEmpty && piece.empty())) pieces.push_back(piece);
    if (stop == std::string_view::npos) break;
    start = stop + 1;
  }
  return pieces;
}

std::optional<int32_t> TableText::ParseInt32(std::string_view text) {
  return ParseInteger<int32_t>(text);
}

std::optional<int64_t> TableText::ParseInt64(std::string_view text) {
  return ParseInteger<int64_t>(text);
}

std::optional<float> TableText::ParseFloat(std::string_view text) {
  const std::size_t at = NumberStart(text);
  // Only digits or a point may start the number: no "inf", "nan" or hexadecimal spellings.
  if (at >= text.size() || !((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) {
    return std::nullopt;
  }
  float value = 0.0f;
  // The general format takes both plain and exponent forms: ".5" gives 0.5 and "1e3" gives 1000.
  // It ignores the locale, so a decimal comma stops the parse and the end check refuses the text.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::general);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> TableText::ParseBool(std::string_view text) {
  // Expects word in lower case and folds only ASCII capitals of the text. Comparing sizes first
  // keeps text[i] in range and refuses "true " with its blank.
  auto equals = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equals("true")) return true;
  if (equals("false")) return false;
  return std::nullopt;
}
