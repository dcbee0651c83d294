// The fit is exact: with the turn fixed, a point stays inside a screen edge while the camera, in its own
// axes, keeps to one side of a line in (sideways, distance) or (up, distance). The nearest distance at
// which some sideways and some up position satisfy every point follows in closed form.
#include "game/gameplay/FloorFraming.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float kNearest = 0.5f;  // no point comes nearer the camera than this along the view

struct Axis {
  float lo, hi;  // the box's edges as slopes off the view's middle: (pixel - middle) / focal length
};

// The nearest camera distance (as its own z) at which one position along this axis keeps every point
// within [lo, hi]: each point p (across a, along z) asks a - hi·(z - c) <= c_a <= a - lo·(z - c).
float NearestAlong(std::span<const glm::vec3> q, int across, Axis axis) {
  float least = std::numeric_limits<float>::max(), most = std::numeric_limits<float>::lowest();
  for (const glm::vec3& p : q) {
    least = std::min(least, p[across] - axis.lo * p.z);
    most = std::max(most, p[across] - axis.hi * p.z);
  }
  return (least - most) / (axis.hi - axis.lo);
}

// The positions along the axis that keep every point within [lo, hi], with the camera at z.
Axis RangeAlong(std::span<const glm::vec3> q, int across, Axis axis, float z) {
  float low = std::numeric_limits<float>::lowest(), high = std::numeric_limits<float>::max();
  for (const glm::vec3& p : q) {
    low = std::max(low, p[across] - axis.hi * (p.z - z));
    high = std::min(high, p[across] - axis.lo * (p.z - z));
  }
  return {low, high};
}

// Along an axis with room to spare, the position that shows the points about the screen's middle, or
// as near it as the box lets them go.
float PlaceAlong(std::span<const glm::vec3> q, int across, Axis axis, float z) {
  const Axis inside = RangeAlong(q, across, axis, z);
  const float half = 0.5f * (axis.hi - axis.lo);
  const Axis middle = RangeAlong(q, across, {-half, half}, z);
  return std::clamp(0.5f * (middle.lo + middle.hi), inside.lo, std::max(inside.lo, inside.hi));
}

}  // namespace

std::optional<glm::vec3> FloorFraming::Fit(std::span<const glm::vec3> points, const View& view, const engine::Rect& box) {
  if (points.empty() || box.width() <= 0.0f || box.height() <= 0.0f || view.tanHalfFov <= 0.0f) return std::nullopt;
  const float focal = 0.5f * view.screen.y / view.tanHalfFov;
  const glm::vec2 middle = 0.5f * view.screen;
  const Axis x{(box.min.x - middle.x) / focal, (box.max().x - middle.x) / focal};
  const Axis y{(box.min.y - middle.y) / focal, (box.max().y - middle.y) / focal};
  const glm::quat toCamera = glm::conjugate(view.rotation);
  std::vector<glm::vec3> q;
  q.reserve(points.size());
  float nearestZ = std::numeric_limits<float>::max();
  for (const glm::vec3& p : points) {
    q.push_back(toCamera * p);
    nearestZ = std::min(nearestZ, q.back().z);
  }
  const float z = std::min({NearestAlong(q, 0, x), NearestAlong(q, 1, y), nearestZ - kNearest});
  const glm::vec3 camera{PlaceAlong(q, 0, x, z), PlaceAlong(q, 1, y, z), z};
  return view.rotation * camera;
}

std::vector<engine::Rect> FloorFraming::FreeBoxes(glm::vec2 screen, std::span<const engine::Rect> covered, float margin) {
  std::vector<float> left{0.0f}, right{screen.x}, bottom{0.0f}, top{screen.y};
  for (const engine::Rect& c : covered) {
    left.push_back(c.max().x);
    right.push_back(c.min.x);
    bottom.push_back(c.max().y);
    top.push_back(c.min.y);
  }
  auto overlaps = [&](glm::vec2 lo, glm::vec2 hi) {
    return std::any_of(covered.begin(), covered.end(), [&](const engine::Rect& c) {
      return lo.x < c.max().x && c.min.x < hi.x && lo.y < c.max().y && c.min.y < hi.y;
    });
  };
  std::vector<engine::Rect> out;
  for (float x0 : left) {
    for (float x1 : right) {
      for (float y0 : bottom) {
        for (float y1 : top) {
          const glm::vec2 lo{std::max(x0, 0.0f), std::max(y0, 0.0f)};
          const glm::vec2 hi{std::min(x1, screen.x), std::min(y1, screen.y)};
          if (hi.x - lo.x <= 2.0f * margin || hi.y - lo.y <= 2.0f * margin || overlaps(lo, hi)) continue;
          out.push_back({lo + margin, hi - lo - 2.0f * margin});
        }
      }
    }
  }
  return out;
}

std::optional<glm::vec3> FloorFraming::FitFree(std::span<const glm::vec3> points, const View& view,
                                               std::span<const engine::Rect> covered, float margin) {
  std::optional<glm::vec3> best;
  float bestDistance = std::numeric_limits<float>::max();
  const glm::vec3 forward = view.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  for (const engine::Rect& box : FreeBoxes(view.screen, covered, margin)) {
    const std::optional<glm::vec3> at = Fit(points, view, box);
    if (!at) continue;
    // The nearer the camera stands to the points along its view, the larger they show.
    float distance = std::numeric_limits<float>::lowest();
    for (const glm::vec3& p : points) distance = std::max(distance, glm::dot(p - *at, forward));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = at;
    }
  }
  return best;
}

glm::vec3 FloorFraming::Project(const glm::vec3& world, const glm::vec3& camera, const View& view) {
  const glm::vec3 p = glm::conjugate(view.rotation) * (world - camera);
  const float focal = 0.5f * view.screen.y / view.tanHalfFov;
  const float z = std::abs(p.z) < 1e-6f ? 1e-6f : p.z;
  return {0.5f * view.screen.x + focal * p.x / z, 0.5f * view.screen.y + focal * p.y / z, p.z};
}
