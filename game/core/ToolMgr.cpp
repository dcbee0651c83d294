// Shared helpers.
#include "game/core/ToolMgr.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/CoDelegator.h"

// Offers helpers that keep no state between calls. The random ones draw from engine::Random, the
// curve is sampled point by point through GetBezierPoint, and a delayed call is handed to a
// routine started through CoDelegator. Unusable input tends to give a fallback, such as 0, a clear
// colour or an empty result, so callers that care must check for it.
void ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) {
  CoDelegator::Coroutine(CoDelayCallBack(std::move(callBack), delayTime));
}

// The routine owns its copy of the callback during the wait, but whatever the callback captures by
// reference must live until then. An empty callback is skipped, since calling it would throw.
engine::Routine ToolMgr::CoDelayCallBack(std::function<void()> callBack, float delayTime) {
  co_await engine::WaitSeconds{delayTime};
  if (callBack) callBack();
}

// Range leaves out its upper end, hence the + 1: (1, 3) draws from [1, 4). max must be below the
// largest int.
int ToolMgr::RangeWithMax(int min, int max) const { return engine::Random::Range(min, max + 1); }

int ToolMgr::Range(int min, int max) const { return engine::Random::Range(min, max); }

// The list is a pair of bounds, not a set of choices: {3, 7, 20} draws from 3 to 7 and ignores the
// 20. A single entry is returned as it is.
int ToolMgr::RandomRange(const std::vector<int>& list) const {
  if (list.empty()) {
    engine::Log::Error("getrandom list is null");
    return 0;
  }
  if (list.size() == 1) return list[0];
  return RangeWithMax(list[0], list[1]);
}

bool ToolMgr::RangeTrueOrFalse() { return engine::Random::value() >= 0.5f; }

// The result takes the centre's coordinate on the rotation axis, so pos1's own is dropped. About
// the origin, 90 degrees turn (1, 0, 0) into (0, 0, 1) with yAxis and into (0, 1, 0) without.
glm::vec3 ToolMgr::GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis) {
  const float a = angle * 0.017453292f;
  const float c = std::cos(a), s = std::sin(a);
  const float dx = pos1.x - centerPos.x;
  if (yAxis) {
    const float dz = pos1.z - centerPos.z;
    return {centerPos.x + dx * c - dz * s, centerPos.y, centerPos.z + dx * s + dz * c};
  }
  const float dy = pos1.y - centerPos.y;
  return {centerPos.x + dx * c - dy * s, centerPos.y + dx * s + dy * c, centerPos.z};
}

// The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so midPoint pulls the curve
// without lying on it in general.
glm::vec3 ToolMgr::GetBezierPoint(const glm::vec3& startPoint, const glm::vec3& midPoint, const glm::vec3& endPoint,
                                  float t) const {
  const float u = 1.0f - t;
  return u * u * startPoint + 2.0f * u * t * midPoint + t * t * endPoint;
}

std::vector<glm::vec3> ToolMgr::Bezier(const glm::vec3& startPoint, const glm::vec3& midPoint,
                                       const glm::vec3& endPoint, int vertexCount) const {
  std::vector<glm::vec3> points;
  if (vertexCount <= 0) return points;
  for (int k = 0; k < vertexCount; ++k) {
    points.push_back(GetBezierPoint(startPoint, midPoint, endPoint, static_cast<float>(k) / vertexCount));
  }
  // k / vertexCount stops short of 1: four vertices give 0, 0.25, 0.5 and 0.75. The last one is
  // replaced so that the curve ends exactly at endPoint.
  points.back() = endPoint;
  return points;
}

// t is clamped by the early returns, and the step is cut towards zero, so it leans towards a: 0 to
// 10 at 0.25 gives 2, 10 to 0 gives 8.
int32_t ToolMgr::Lerp(int32_t a, int32_t b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return a + static_cast<int32_t>(static_cast<float>(b - a) * t);
}

// The difference passes through float, which is inexact beyond 2^24; the early returns keep both
// ends exact.
int64_t ToolMgr::Lerp(int64_t a, int64_t b, float t) {
  if (t <= 0.0f) return a;
  if (t >= 1.0f) return b;
  return a + static_cast<int64_t>(static_cast<float>(b - a) * t);
}

engine::Color ToolMgr::HexToColor(std::string_view hex) const {
  if (auto c = engine::Color::FromHex(hex)) return *c;
  engine::Log::Error(fmt::format("Hex {} To Color Failed!", hex));
  return engine::Color::Clear();
}

// Alpha is dropped and no "#" is written. Channels are clamped before rounding, so each fits two
// digits: 0.5 becomes 127.5, then 128, "80".
std::string ToolMgr::ColorToHex(const engine::Color& color) const {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

// Fractions are cut and minutes don't roll over into hours: 75.9 gives "01:15", 3600 gives
// "60:00". Only an exact 0 gives the dashes; 0.4 gives "00:00".
std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const {
  if (_second == 0.0f && !containZero) return "--:--";
  const int s = static_cast<int>(_second);
  const int minutes = s / 60;
  const int seconds = s % 60;
  const std::string m = s < 600 ? fmt::format("0{}", minutes) : fmt::format("{}", minutes);
  const std::string sec = seconds < 10 ? fmt::format("0{}", seconds) : fmt::format("{}", seconds);
  return fmt::format("{0}:{1}", m, sec);
}

std::string ToolMgr::GetLangDesc(std::string_view lang) const {
  struct Entry {
    std::string_view code, name;
  };
  static constexpr Entry kNames[] = {
      {"zh", "中文"},       {"ja", "日本語"},  {"ko", "한국어"},     {"fr", "Français"}, {"de", "Deutsch"},
      {"es", "Español"},   {"pt", "Português"}, {"ru", "Русский"}, {"it", "Italiano"}, {"tr", "Türkçe"},
  };
  // Only the first two characters count, so "pt-BR" matches "pt"; the comparison is
  // case-sensitive.
  for (const auto& e : kNames) {
    if (lang.substr(0, 2) == e.code) return std::string(e.name);
  }
  return "English";
}

// Sine on x and cosine on y start the circle at +y and move towards +x: four points of radius 1
// about the origin are (0, 1), (1, 0), (0, -1), (-1, 0).
std::vector<glm::vec2> ToolMgr::GetCirclePoint(const glm::vec2& center, float r, int count) const {
  std::vector<glm::vec2> points;
  for (int k = 0; k < count; ++k) {
    const float a = glm::radians(static_cast<float>(k) * 360.0f / static_cast<float>(count));
    points.emplace_back(center.x + r * std::sin(a), center.y + r * std::cos(a));
  }
  return points;
}

std::optional<glm::vec3> ToolMgr::RayToPoint(const glm::vec2& pos, float RAY_DIS, const std::string& layerName,
                                             const engine::Camera& camera) const {
  const int layer = engine::Layers::NameToLayer(layerName);
  // An unknown layer must leave before the shift below, which is undefined for a negative count.
  if (layer < 0) return std::nullopt;
  const engine::Ray ray = camera.ScreenPointToRay(pos);
  engine::RaycastHit hit;
  // The mask holds this one layer, so objects on other layers don't block the ray.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, RAY_DIS, 1u << layer, hit)) return std::nullopt;
  return hit.point;
}
