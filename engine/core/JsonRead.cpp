// The readers of authored values, compiled once for every field type a component registers.
#include "engine/core/JsonRead.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Turns parsed JSON values into typed fields and throws std::runtime_error when the shape does not
// fit. JsonRead chooses its branch from T at compile time, and calls itself for array items and
// for the angles behind a quaternion. ExpectNumbers checks length and element types before a
// vector or colour is indexed. The explicit instantiations further down provide the code other
// files link against, since the header only declares the template.
void ExpectNumbers(const nlohmann::json& j, size_t n, const char* what) {
  if (!j.is_array() || j.size() != n) throw std::runtime_error(fmt::format("expected {} as an array of {} numbers", what, n));
  for (const auto& v : j) {
    if (!v.is_number()) throw std::runtime_error(fmt::format("expected {} as an array of {} numbers", what, n));
  }
}
}  // namespace

// Checks come before the write, so a failed read leaves a single value as it was; an array keeps
// the items read before the bad one.
template <JsonReadable T>
void JsonRead(const nlohmann::json& j, T& out) {
  // Must come before the integral branch, because bool is an integral type too.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw std::runtime_error("expected true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // A number written as 3.0 is stored as floating point and is refused here, while the float
    // branch below accepts both 3 and 3.0.
    if (!j.is_number_integer()) throw std::runtime_error("expected a whole number");
    out = j.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw std::runtime_error("expected a number");
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    // Strings have value_type and push_back as well, so this branch must stay ahead of the array
    // one.
    if (!j.is_string()) throw std::runtime_error("expected a text");
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    ExpectNumbers(j, 2, "a 2-vector");
    out = {j[0].get<float>(), j[1].get<float>()};
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    ExpectNumbers(j, 3, "a 3-vector");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    ExpectNumbers(j, 4, "a 4-vector");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    // A rotation is authored as three Euler angles, so an array of four quaternion components is
    // refused.
    glm::vec3 euler;
    JsonRead(j, euler);
    out = Transform::EulerToQuat(euler);
  } else if constexpr (std::is_same_v<T, Color>) {
    if (j.is_string()) {
      auto c = Color::FromHex(j.get<std::string>());
      if (!c) throw std::runtime_error("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
      out = *c;
    } else {
      // The array form needs all four numbers; [1, 0, 0] throws.
      ExpectNumbers(j, 4, "a colour");
      out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
  } else if constexpr (requires { typename T::value_type; out.push_back(std::declval<typename T::value_type>()); }) {
    if (!j.is_array()) throw std::runtime_error("expected an array");
    // The authored list replaces whatever defaults the field held instead of adding to them.
    out.clear();
    for (const auto& item : j) {
      typename T::value_type v{};
      JsonRead(item, v);
      out.push_back(std::move(v));
    }
  } else {
    // The condition depends on T, so it fires only when a type reaches this branch.
    static_assert(sizeof(T) == 0, "no JSON reader for this field type");
  }
}

// A type added to JsonReadable but not here compiles at the call and then fails to link.
template void JsonRead(const nlohmann::json&, bool&);
template void JsonRead(const nlohmann::json&, int&);
template void JsonRead(const nlohmann::json&, float&);
template void JsonRead(const nlohmann::json&, std::string&);
template void JsonRead(const nlohmann::json&, glm::vec2&);
template void JsonRead(const nlohmann::json&, glm::vec3&);
template void JsonRead(const nlohmann::json&, glm::vec4&);
template void JsonRead(const nlohmann::json&, glm::quat&);
template void JsonRead(const nlohmann::json&, Color&);
template void JsonRead(const nlohmann::json&, std::vector<int>&);
template void JsonRead(const nlohmann::json&, std::vector<float>&);
template void JsonRead(const nlohmann::json&, std::vector<std::string>&);
template void JsonRead(const nlohmann::json&, std::vector<glm::vec2>&);
template void JsonRead(const nlohmann::json&, std::vector<glm::vec3>&);
template void JsonRead(const nlohmann::json&, std::vector<Color>&);

// Kept out of the header so that JsonReadEnum can work with the JSON type merely declared.
std::optional<std::string> JsonText(const nlohmann::json& j) {
  if (!j.is_string()) return std::nullopt;
  return j.get<std::string>();
}

}  // namespace engine
