// Builds the primitive shapes: boxes and flat pieces directly, round shapes by turning a profile.
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Segments around the axis and rings from pole to pole of a sphere, by level of detail. The full
// level is what a shape close to the camera needs; a head across the street needs far fewer.
struct RoundDetail {
  int segments, rings;
};
constexpr std::array<RoundDetail, kPrimitiveDetailLevels> kRoundDetails = {{{16, 10}, {10, 6}, {6, 4}}};
// The outline a level may lose against a true circle, in pixels.
constexpr float kOutlineTolerance = 0.5f;

// A polygon of `sides` inside a circle covers less of it than one of `fullSides`; pushing its
// corners out by this much makes it cover as much, so a coarse level keeps the full one's size on
// the screen (a small head or eye would otherwise look thinner) instead of only fitting inside it.
float SameAreaScale(int sides, int fullSides) {
  auto share = [](int n) { return float(n) * std::sin(glm::two_pi<float>() / float(n)) / glm::two_pi<float>(); };
  return std::sqrt(share(fullSides) / share(sides));
}

// How far a level's outline strays from a true circle, for a radius of one. A polygon of n sides
// with its corners at k times the radius reaches k - 1 past the circle at a corner and falls
// 1 - k cos(pi / n) short of it in the middle of a side; a sphere's equator is pushed out by both
// the segments' and the rings' widening, its profile by the rings' alone.
float OutlineError(RoundDetail d) {
  const RoundDetail full = kRoundDetails[0];
  const float widen = SameAreaScale(d.segments, full.segments), grow = SameAreaScale(2 * d.rings, 2 * full.rings);
  auto strays = [](float k, int sides) { return std::max(k - 1.0f, 1.0f - k * std::cos(glm::pi<float>() / float(sides))); };
  return std::max(strays(widen * grow, d.segments), strays(grow, 2 * d.rings));
}

bool IsRound(PrimitiveMesh kind) {
  return kind == PrimitiveMesh::Sphere || kind == PrimitiveMesh::Capsule || kind == PrimitiveMesh::Cylinder ||
         kind == PrimitiveMesh::Cone;
}

void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
  const glm::vec3& pa = m.vertices[a].position;
  glm::vec3 n = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  if (glm::dot(n, n) < 1e-12f) return;  // a pole of a round shape
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Four vertices already in the list, corners in order around the quad.
void AddQuad(MeshData& m, uint32_t first, const glm::vec3& outward) {
  AddTriangle(m, first, first + 1, first + 2, outward);
  AddTriangle(m, first, first + 2, first + 3, outward);
}

void AddFlatQuad(MeshData& m, const glm::vec3 corners[4], const glm::vec3& normal) {
  // Corners go top-left, top-right, bottom-right, bottom-left as seen from the front.
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  auto first = static_cast<uint32_t>(m.vertices.size());
  for (int i = 0; i < 4; ++i) m.vertices.push_back({corners[i], normal, uvs[i]});
  AddQuad(m, first, normal);
}

MeshData Cube() {
  MeshData m;
  const float h = 0.5f;
  // For each face: its normal and two in-plane axes (right and up as seen from outside).
  struct Face {
    glm::vec3 n, right, up;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    glm::vec3 c = f.n * h;
    glm::vec3 r = f.right * h, u = f.up * h;
    const glm::vec3 corners[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
    AddFlatQuad(m, corners, f.n);
  }
  return m;
}

MeshData Plane() {
  MeshData m;
  const glm::vec3 corners[4] = {{-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}};
  AddFlatQuad(m, corners, {0, 1, 0});
  return m;
}

MeshData Quad() {
  MeshData m;
  const glm::vec3 corners[4] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
  AddFlatQuad(m, corners, {0, 0, -1});
  return m;
}

// One point of a profile turned around the y axis: distance from the axis, height, the normal's
// (outward, up) parts, and v.
struct ProfilePoint {
  float radius, y, normalOut, normalUp, v;
};

// Turns a profile (top to bottom) around y. Consecutive points form a band; a hard edge is two
// points at the same place with different normals, with `breakAfter` between them.
// Turned with `segments` around, the distance from the axis widened to keep the full level's area.
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, const std::vector<bool>& breakAfter, int segments) {
  const int n = segments;
  const float widen = SameAreaScale(segments, kRoundDetails[0].segments);
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const auto ring = static_cast<uint32_t>(n + 1);
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= n; ++s) {
      float a = glm::two_pi<float>() * float(s) / float(n);
      glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
      glm::vec3 normal = glm::normalize(dir * p.normalOut + glm::vec3(0, p.normalUp, 0));
      m.vertices.push_back({dir * (p.radius * widen) + glm::vec3(0, p.y, 0), normal, {float(s) / float(n), p.v}});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    if (breakAfter[i]) continue;
    for (int s = 0; s < n; ++s) {
      uint32_t a = base + uint32_t(i) * ring + uint32_t(s);
      uint32_t b = a + 1, c = a + ring + 1, d = a + ring;
      float mid = glm::two_pi<float>() * (float(s) + 0.5f) / float(n);
      glm::vec3 dir{std::sin(mid), 0.0f, std::cos(mid)};
      const ProfilePoint& p = profile[i];
      const ProfilePoint& q = profile[i + 1];
      glm::vec3 outward = glm::normalize(dir * (p.normalOut + q.normalOut) + glm::vec3(0, p.normalUp + q.normalUp, 0));
      AddTriangle(m, a, b, c, outward);
      AddTriangle(m, a, c, d, outward);
    }
  }
}

MeshData Cylinder(int segments) {
  MeshData m;
  Lathe(m,
        {{0, 1, 0, 1, 0}, {0.5f, 1, 0, 1, 0.5f},  // top cap
         {0.5f, 1, 1, 0, 0}, {0.5f, -1, 1, 0, 1},  // side
         {0.5f, -1, 0, -1, 0.5f}, {0, -1, 0, -1, 1}},  // bottom cap
        {false, true, false, true, false}, segments);
  return m;
}

MeshData Cone(int segments) {
  MeshData m;
  // The side leans in by the ratio of radius to height.
  glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
  Lathe(m, {{0, 0.5f, n.x, n.y, 0}, {0.5f, -0.5f, n.x, n.y, 1}, {0.5f, -0.5f, 0, -1, 0.5f}, {0, -0.5f, 0, -1, 1}},
        {false, true, false}, segments);
  return m;
}

// Rings of a sphere of radius 0.5 from pole to pole; `stretch` lifts the upper half and lowers the
// lower half (a capsule's straight middle).
MeshData RoundBody(float stretch, RoundDetail detail) {
  MeshData m;
  const int rings = detail.rings;
  // The profile is half of a polygon of twice as many sides as rings, kept to the full one's area too.
  const float grow = 0.5f * SameAreaScale(2 * rings, 2 * kRoundDetails[0].rings);
  std::vector<ProfilePoint> profile;
  std::vector<bool> breaks;
  for (int i = 0; i <= rings; ++i) {
    float lat = glm::half_pi<float>() - glm::pi<float>() * float(i) / float(rings);
    float y = grow * std::sin(lat), r = grow * std::cos(lat);
    float offset = (i < rings / 2 || (i == rings / 2 && stretch == 0.0f)) ? stretch : -stretch;
    float v = float(i) / float(rings);
    if (i == rings / 2 && stretch > 0.0f) {
      // The equator twice: once for the upper half, then the straight band down to the lower half.
      profile.push_back({r, y + stretch, std::cos(lat), std::sin(lat), v});
      breaks.push_back(false);
    }
    profile.push_back({r, y + offset, std::cos(lat), std::sin(lat), v});
    breaks.push_back(false);
  }
  breaks.pop_back();
  Lathe(m, profile, breaks, detail.segments);
  return m;
}

// A triangle with its own three vertices and its face's normal: the faceted look.
void AddFacet(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, n) < 1e-12f) return;
  n = glm::normalize(n);
  if (glm::dot(n, outward) < 0.0f) n = -n;
  auto first = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0, 0}});
  m.vertices.push_back({b, n, {1, 0}});
  m.vertices.push_back({c, n, {1, 1}});
  AddTriangle(m, first, first + 1, first + 2, n);
}

void AddFacetQuad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                  const glm::vec3& outward) {
  AddFacet(m, a, b, c, outward);
  AddFacet(m, a, c, d, outward);
}

// A unit cube whose twelve edges are cut by `bevel`: flat faces, slanted edge strips, corner triangles.
MeshData RoundedBox() {
  MeshData m;
  const float h = 0.5f, bevel = 0.1f, in = h - bevel;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float sa : {-1.0f, 1.0f}) {
      glm::vec3 n = axes[a] * sa;
      glm::vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      glm::vec3 c = n * h;
      AddFacetQuad(m, c + (u + v) * in, c + (u - v) * in, c - (u + v) * in, c - (u - v) * in, n);
      // The strips along this face's edges toward the next axis round, each drawn once.
      for (float sb : {-1.0f, 1.0f}) {
        glm::vec3 n2 = u * sb;
        glm::vec3 p = n * h + n2 * in, q = n2 * h + n * in;
        AddFacetQuad(m, p + v * in, p - v * in, q - v * in, q + v * in, n + n2);
      }
    }
  }
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      for (float sz : {-1.0f, 1.0f}) {
        glm::vec3 s{sx, sy, sz};
        AddFacet(m, glm::vec3(h, in, in) * s, glm::vec3(in, h, in) * s, glm::vec3(in, in, h) * s, s);
      }
    }
  }
  return m;
}

// Rings of a faceted body of revolution from top to bottom: (radius, height) per ring, `sides`
// around, each ring turned by `twist` degrees more than the one above. Poles are single points.
MeshData FacetedLathe(const std::vector<glm::vec2>& rings, int sides, float twist) {
  MeshData m;
  auto point = [&](size_t ring, int side) {
    float a = glm::radians(360.0f * float(side) / float(sides) + twist * float(ring));
    return glm::vec3(std::sin(a) * rings[ring].x, rings[ring].y, std::cos(a) * rings[ring].x);
  };
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int s = 0; s < sides; ++s) {
      glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      glm::vec3 mid = (a + b + c + d) * 0.25f;
      glm::vec3 outward = glm::vec3(mid.x, 0.0f, mid.z);
      if (glm::dot(outward, outward) < 1e-8f) outward = glm::vec3(0, mid.y, 0);
      outward += glm::vec3(0, mid.y * 0.25f, 0);
      if (rings[r].x == 0.0f) {
        AddFacet(m, a, c, d, outward);
      } else if (rings[r + 1].x == 0.0f) {
        AddFacet(m, a, b, c, outward);
      } else {
        AddFacetQuad(m, a, b, c, d, outward);
      }
    }
  }
  return m;
}

// A tongue of fire: a point at the top, a full belly low down and a rounded base, twisted.
MeshData Flame() {
  return FacetedLathe({{0.0f, 0.5f}, {0.16f, 0.22f}, {0.34f, -0.05f}, {0.5f, -0.3f}, {0.36f, -0.46f}, {0.0f, -0.5f}}, 7,
                      24.0f);
}

// A tyre about the x axis: tread, bevelled shoulders and flat side walls.
MeshData Wheel() {
  MeshData m = FacetedLathe(
      {{0.0f, 0.2f}, {0.38f, 0.2f}, {0.5f, 0.12f}, {0.5f, -0.12f}, {0.38f, -0.2f}, {0.0f, -0.2f}}, 12, 0.0f);
  // Lay the axle along x: (x, y, z) -> (y, -x, z) is a turn, so facets keep their winding.
  for (MeshVertex& v : m.vertices) {
    v.position = glm::vec3(v.position.y, -v.position.x, v.position.z);
    v.normal = glm::vec3(v.normal.y, -v.normal.x, v.normal.z);
  }
  return m;
}

MeshData Ring() {
  MeshData m;
  const int sides = 24;
  const float inner = 0.35f, outer = 0.5f;
  for (int s = 0; s < sides; ++s) {
    float a0 = glm::two_pi<float>() * float(s) / float(sides), a1 = glm::two_pi<float>() * float(s + 1) / float(sides);
    glm::vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    auto first = static_cast<uint32_t>(m.vertices.size());
    const glm::vec3 up{0, 1, 0};
    m.vertices.push_back({d0 * outer, up, {0, 0}});
    m.vertices.push_back({d1 * outer, up, {1, 0}});
    m.vertices.push_back({d1 * inner, up, {1, 1}});
    m.vertices.push_back({d0 * inner, up, {0, 1}});
    AddQuad(m, first, up);
  }
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh kind, int detail) {
  const RoundDetail round = kRoundDetails[size_t(std::clamp(detail, 0, kPrimitiveDetailLevels - 1))];
  switch (kind) {
    case PrimitiveMesh::Cube: return Cube();
    case PrimitiveMesh::Plane: return Plane();
    case PrimitiveMesh::Cylinder: return Cylinder(round.segments);
    case PrimitiveMesh::Cone: return Cone(round.segments);
    case PrimitiveMesh::Sphere: return RoundBody(0.0f, round);
    case PrimitiveMesh::Capsule: return RoundBody(0.5f, round);
    case PrimitiveMesh::Quad: return Quad();
    case PrimitiveMesh::RoundedBox: return RoundedBox();
    case PrimitiveMesh::Flame: return Flame();
    case PrimitiveMesh::Wheel: return Wheel();
    case PrimitiveMesh::Ring: return Ring();
  }
  return Cube();
}

int PrimitiveDetailFor(PrimitiveMesh kind, float pixelsAcross) {
  if (!IsRound(kind) || !(pixelsAcross > 0.0f)) return 0;
  const float radius = 0.5f * pixelsAcross;
  int chosen = 0;
  for (int level = 1; level < kPrimitiveDetailLevels; ++level) {
    if (OutlineError(kRoundDetails[size_t(level)]) * radius > kOutlineTolerance) break;
    chosen = level;
  }
  return chosen;
}

float PrimitiveBoundingRadius(PrimitiveMesh kind) {
  static const std::array<float, kPrimitiveMeshCount> radii = [] {
    std::array<float, kPrimitiveMeshCount> r{};
    for (int k = 0; k < kPrimitiveMeshCount; ++k) {
      for (int level = 0; level < kPrimitiveDetailLevels; ++level) {
        for (const MeshVertex& v : BuildPrimitive(PrimitiveMesh(k), level).vertices) {
          r[size_t(k)] = std::max(r[size_t(k)], glm::length(v.position));
        }
      }
    }
    return r;
  }();
  const auto k = size_t(kind);
  return k < radii.size() ? radii[k] : 1.0f;
}

const std::vector<std::pair<std::string, PrimitiveMesh>>& PrimitiveMeshNames() {
  static const std::vector<std::pair<std::string, PrimitiveMesh>> names = {
      {"Cube", PrimitiveMesh::Cube},     {"Plane", PrimitiveMesh::Plane},     {"Cylinder", PrimitiveMesh::Cylinder},
      {"Cone", PrimitiveMesh::Cone},     {"Sphere", PrimitiveMesh::Sphere},   {"Capsule", PrimitiveMesh::Capsule},
      {"Quad", PrimitiveMesh::Quad},     {"RoundedBox", PrimitiveMesh::RoundedBox}, {"Flame", PrimitiveMesh::Flame},
      {"Wheel", PrimitiveMesh::Wheel},   {"Ring", PrimitiveMesh::Ring},
  };
  return names;
}

}  // namespace engine
