// HTML-style colour text.
#include "engine/core/Color.h"

namespace engine {
namespace {

// Turns colour text that starts with '#' into float channels: FromHex checks the marker and the
// length, then puts every digit through HexDigit, whose -1 fails the whole parse.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  bool shortForm = n <= 4;
  int channels = shortForm ? static_cast<int>(n) : static_cast<int>(n / 2);
  // Text without alpha digits keeps the 1 set here, so it is opaque.
  float v[4] = {1, 1, 1, 1};
  for (int i = 0; i < channels; ++i) {
    int hi, lo;
    if (shortForm) {
      // One digit fills both halves of the byte: "#F80" reads as 255, 136, 0, just like "#FF8800".
      hi = lo = HexDigit(text[i]);
    } else {
      hi = HexDigit(text[2 * i]);
      lo = HexDigit(text[2 * i + 1]);
    }
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{v[0], v[1], v[2], v[3]};
}

}  // namespace engine
