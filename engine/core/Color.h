// An RGBA colour with components in 0..1.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nothing when malformed.
  static std::optional<Color> FromHex(std::string_view text);
  bool operator==(const Color&) const = default;
};

}  // namespace engine
