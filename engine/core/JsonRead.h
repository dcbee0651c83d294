// Reading authored values (numbers, vectors, colours, enumerations by name) from template JSON.
// Only the declarations: the readers are compiled once, in JsonRead.cpp, so that a file that registers
// component fields does not compile the JSON library.
#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/fwd.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Color;

// The field types an authored value can be read into; JsonRead.cpp compiles a reader for each of
// them (keep its list in step with this one).
template <class T>
concept JsonReadable =
    std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string> ||
    std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> ||
    std::same_as<T, glm::quat> || std::same_as<T, Color> || std::same_as<T, std::vector<int>> ||
    std::same_as<T, std::vector<float>> || std::same_as<T, std::vector<std::string>> ||
    std::same_as<T, std::vector<glm::vec2>> || std::same_as<T, std::vector<glm::vec3>> ||
    std::same_as<T, std::vector<Color>>;

// Reads `j` into `out`; throws std::runtime_error with a readable text when it does not fit.
template <JsonReadable T>
void JsonRead(const nlohmann::json& j, T& out);

// The text `j` holds, or nothing when it is not a text.
std::optional<std::string> JsonText(const nlohmann::json& j);

// An enumeration authored by member name.
template <class E>
E JsonReadEnum(const nlohmann::json& j, const std::vector<std::pair<std::string, E>>& names) {
  if (const auto text = JsonText(j)) {
    for (const auto& [name, value] : names) {
      if (name == *text) return value;
    }
  }
  std::string list;
  for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + name;
  throw std::runtime_error(fmt::format("expected one of {}", list));
}

}  // namespace engine
