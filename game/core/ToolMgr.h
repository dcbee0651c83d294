// Shared helpers: random choice, delayed calls, interpolation, curves, colours and time text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
}

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // Calls `callBack` after `delayTime` seconds of game time, in a later frame even for 0.
  void DelayCallBack(std::function<void()> callBack, float delayTime);
  engine::Routine CoDelayCallBack(std::function<void()> callBack, float delayTime);

  // Uniform in [min, max], both ends included.
  int RangeWithMax(int min, int max) const;
  // Uniform in [min, max).
  int Range(int min, int max) const;
  int RandomRange(const std::vector<int>& list) const;
  static bool RangeTrueOrFalse();

  template <class T>
  std::optional<T> RandomAndRemove(std::vector<T>& list) const {
    if (list.empty()) {
      engine::Log::Error("getrandom list is null");
      return std::nullopt;
    }
    int i = engine::Random::Range(0, static_cast<int>(list.size()));
    T value = list[i];
    list.erase(list.begin() + i);
    return value;
  }

  template <class T>
  std::optional<T> RandomWithWeight(const std::vector<T>& list, const std::vector<int>& weightList) const {
    if (list.empty()) {
      engine::Log::Error("getrandom list is null");
      return std::nullopt;
    }
    if (list.size() == 1) return list[0];
    if (list.size() != weightList.size()) {
      engine::Log::Error("list and weight count is unique");
      return list[0];
    }
    int sum = 0;
    for (int w : weightList) sum += w;
    int r = engine::Random::Range(0, sum);
    int running = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      running += weightList[i];
      if (running > r) return list[i];
    }
    return list.back();
  }

  // Rotates pos1 about centerPos by `angle` degrees, in the x-z plane (yAxis) or the x-y plane.
  static glm::vec3 GetRotPos(const glm::vec3& pos1, const glm::vec3& centerPos, float angle, bool yAxis);
  // Quadratic Bezier point; t is not clamped.
  glm::vec3 GetBezierPoint(const glm::vec3& startPoint, const glm::vec3& midPoint, const glm::vec3& endPoint,
                           float t) const;
  std::vector<glm::vec3> Bezier(const glm::vec3& startPoint, const glm::vec3& midPoint, const glm::vec3& endPoint,
                                int vertexCount) const;
  static int32_t Lerp(int32_t a, int32_t b, float t);
  static int64_t Lerp(int64_t a, int64_t b, float t);
  // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA"; logs and gives (0, 0, 0, 0) when malformed.
  engine::Color HexToColor(std::string_view hex) const;
  std::string ColorToHex(const engine::Color& color) const;
  std::string GetTimeDesc(float _second, bool containZero) const;
  // Display name of a device language ("zh", "fr", ...) in that language; "English" otherwise.
  std::string GetLangDesc(std::string_view lang) const;
  std::vector<glm::vec2> GetCirclePoint(const glm::vec2& center, float r, int count) const;
  // Where the ray from `camera` through the screen pixel `pos` first meets the named layer, if within RAY_DIS.
  std::optional<glm::vec3> RayToPoint(const glm::vec2& pos, float RAY_DIS, const std::string& layerName,
                                      const engine::Camera& camera) const;
};
