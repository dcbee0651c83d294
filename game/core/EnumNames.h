// Name tables for the game's enumerations: value to name, and name or number back to value.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Specialise for an enumeration whose names are keys or texts:
//   template <> struct EnumTraits<TaskType> {
//     static constexpr std::string_view typeName = "TaskType";
//     static constexpr std::array<EnumEntry<TaskType>, 2> entries{{{TaskType::Nothing, "Nothing"}, ...}};
//   };
template <typename E>
struct EnumTraits;

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumTraits<E>::typeName } -> std::convertible_to<std::string_view>;
  EnumTraits<E>::entries.size();
};

template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
  return EnumTraits<E>::typeName;
}

// The member's name; a value without a member reads as its number, so logs and keys stay readable.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (entry.value == value) return std::string(entry.name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Every member with its name, in table order: the list a template's enumeration field reads names by.
template <NamedEnum E>
std::vector<std::pair<std::string, E>> EnumNamePairs() {
  std::vector<std::pair<std::string, E>> pairs;
  pairs.reserve(EnumTraits<E>::entries.size());
  for (const auto& entry : EnumTraits<E>::entries) pairs.emplace_back(std::string(entry.name), entry.value);
  return pairs;
}

namespace enum_names_detail {

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace enum_names_detail

// A member name in any case, or a number (which need not name a member: data may carry values
// newer than the code, and the code that reads them decides what an unknown value means).
// The text must already be trimmed.
template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text) {
  for (const auto& entry : EnumTraits<E>::entries) {
    if (enum_names_detail::EqualsIgnoreCase(entry.name, text)) return entry.value;
  }
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  }
  using U = std::underlying_type_t<E>;
  U number{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<E>(number);
}
