// Builds the primitive shapes: boxes and flat pieces directly, round shapes by turning a profile.
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr int kRoundSegments = 16;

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
void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, const std::vector<bool>& breakAfter) {
  const int n = kRoundSegments;
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const auto ring = static_cast<uint32_t>(n + 1);
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= n; ++s) {
      float a = glm::two_pi<float>() * float(s) / float(n);
      glm::vec3 dir{std::sin(a), 0.0f, std::cos(a)};
      glm::vec3 normal = glm::normalize(dir * p.normalOut + glm::vec3(0, p.normalUp, 0));
      m.vertices.push_back({dir * p.radius + glm::vec3(0, p.y, 0), normal, {float(s) / float(n), p.v}});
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

MeshData Cylinder() {
  MeshData m;
  Lathe(m,
        {{0, 1, 0, 1, 0}, {0.5f, 1, 0, 1, 0.5f},  // top cap
         {0.5f, 1, 1, 0, 0}, {0.5f, -1, 1, 0, 1},  // side
         {0.5f, -1, 0, -1, 0.5f}, {0, -1, 0, -1, 1}},  // bottom cap
        {false, true, false, true, false});
  return m;
}

MeshData Cone() {
  MeshData m;
  // The side leans in by the ratio of radius to height.
  glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
  Lathe(m, {{0, 0.5f, n.x, n.y, 0}, {0.5f, -0.5f, n.x, n.y, 1}, {0.5f, -0.5f, 0, -1, 0.5f}, {0, -0.5f, 0, -1, 1}},
        {false, true, false});
  return m;
}

// Rings of a sphere of radius 0.5 from pole to pole; `stretch` lifts the upper half and lowers the
// lower half (a capsule's straight middle).
MeshData RoundBody(float stretch) {
  MeshData m;
  const int rings = 10;
  std::vector<ProfilePoint> profile;
  std::vector<bool> breaks;
  for (int i = 0; i <= rings; ++i) {
    float lat = glm::half_pi<float>() - glm::pi<float>() * float(i) / float(rings);
    float y = 0.5f * std::sin(lat), r = 0.5f * std::cos(lat);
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
  Lathe(m, profile, breaks);
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Cube: return Cube();
    case PrimitiveMesh::Plane: return Plane();
    case PrimitiveMesh::Cylinder: return Cylinder();
    case PrimitiveMesh::Cone: return Cone();
    case PrimitiveMesh::Sphere: return RoundBody(0.0f);
    case PrimitiveMesh::Capsule: return RoundBody(0.5f);
    case PrimitiveMesh::Quad: return Quad();
  }
  return Cube();
}

const std::vector<std::pair<std::string, PrimitiveMesh>>& PrimitiveMeshNames() {
  static const std::vector<std::pair<std::string, PrimitiveMesh>> names = {
      {"Cube", PrimitiveMesh::Cube},     {"Plane", PrimitiveMesh::Plane},     {"Cylinder", PrimitiveMesh::Cylinder},
      {"Cone", PrimitiveMesh::Cone},     {"Sphere", PrimitiveMesh::Sphere},   {"Capsule", PrimitiveMesh::Capsule},
      {"Quad", PrimitiveMesh::Quad},
  };
  return names;
}

}  // namespace engine
