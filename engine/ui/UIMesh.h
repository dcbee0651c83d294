// The geometry a canvas hands to the renderer: textured, tinted quads grouped by texture.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

struct ImageData;

struct UIVertex {
  glm::vec3 position;  // screen pixels (z 0) on an overlay canvas, world units on a world-space canvas
  glm::vec2 uv;        // 0..1, v = 0 at the top row of the image
  Color color;
};

// Consecutive vertices (two triangles a quad, 6 vertices) drawn with one texture; null texture: plain colour.
struct UIDrawCommand {
  const ImageData* texture = nullptr;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<UIDrawCommand> commands;

  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Appends one quad (corners bottom-left, bottom-right, top-right, top-left), merging with the last command when the texture repeats.
  void AddQuad(const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color& color, const ImageData* texture) {
    if (commands.empty() || commands.back().texture != texture) {
      commands.push_back({texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices.push_back({corners[i], uvs[i], color});
    commands.back().vertexCount += 6;
  }
  // Appends a convex outline of eight corners as a fan of six triangles: three quads' worth of vertices,
  // so the renderer's regrouping, which moves six vertices at a time, keeps it whole in pairs.
  void AddOctagon(const glm::vec3 corners[8], const glm::vec2 uvs[8], const Color& color, const ImageData* texture) {
    if (commands.empty() || commands.back().texture != texture) {
      commands.push_back({texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    for (int i = 1; i + 1 < 8; ++i) {
      for (int k : {0, i, i + 1}) vertices.push_back({corners[k], uvs[k], color});
    }
    commands.back().vertexCount += 18;
  }
};

}  // namespace engine
