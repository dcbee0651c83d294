// The frames that bound the game's from above, drawn into the default framebuffer in plain GL: a clear
// and nothing else; one flat quad over the whole screen (every pixel shaded once: the fill-rate limit);
// and the ideal frame, a depth-tested flat quad over the screen plus a textured, blended quad over the
// interface's share of it (the scene and the interface each shading their pixels once).
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "LinkProgram.h"

namespace bench {

class FillLimits {
 public:
  bool Build() {
    static const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;  // left, bottom, right, top in clip space
uniform float uDepth;
out vec2 vUv;
void main() {
  vUv = aCorner;
  gl_Position = vec4(mix(uRect.xy, uRect.zw, aCorner), uDepth, 1.0);
}
)";
    static const char* kFlat = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.45, 0.62, 0.38, 1.0); }
)";
    static const char* kTextured = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";
    if (!Link(flat_, kVertex, kFlat) || !Link(textured_, kVertex, kTextured)) return false;
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    // A panel's look: a soft-edged, partly see-through 64x64 picture, sampled linearly.
    constexpr int kSide = 64;
    std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &rgba[(size_t(y) * kSide + size_t(x)) * 4];
        p[0] = uint8_t(x * 4);
        p[1] = uint8_t(y * 4);
        p[2] = 200;
        p[3] = uint8_t(std::min({x, y, kSide - 1 - x, kSide - 1 - y}) * 16 + 60);
      }
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
  }
  ~FillLimits() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (const Program* p : {&flat_, &textured_}) {
      if (p->id) glDeleteProgram(p->id);
    }
  }

  // Each draws one frame into the default framebuffer at `size`, starting with a clear.
  void DrawClear(glm::ivec2 size) const { Clear(size); }
  void DrawFlatQuad(glm::ivec2 size) const {
    Clear(size);
    glDisable(GL_DEPTH_TEST);
    Quad(flat_, {-1, -1, 1, 1}, 0.0f);
  }
  // `interfaceShare`: the part of the screen the interface covers (its pixels over the screen's), laid
  // over the bottom of the screen.
  void DrawIdeal(glm::ivec2 size, double interfaceShare) const {
    Clear(size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    Quad(flat_, {-1, -1, 1, 1}, 0.5f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const float top = float(-1.0 + 2.0 * std::clamp(interfaceShare, 0.0, 1.0));
    Quad(textured_, {-1, -1, 1, top}, 0.0f);
    glDisable(GL_BLEND);
  }

 private:
  struct Program {
    GLuint id = 0;
    GLint rect = -1, depth = -1, texture = -1;
  };

  static void Clear(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.53f, 0.74f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  void Quad(const Program& p, glm::vec4 rect, float depth) const {
    glUseProgram(p.id);
    glUniform4f(p.rect, rect.x, rect.y, rect.z, rect.w);
    glUniform1f(p.depth, depth);
    if (p.texture >= 0) glUniform1i(p.texture, 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
  }
  static bool Link(Program& p, const char* vertex, const char* fragment) {
    p.id = LinkProgram(vertex, fragment);
    if (!p.id) return false;
    p.rect = glGetUniformLocation(p.id, "uRect");
    p.depth = glGetUniformLocation(p.id, "uDepth");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return true;
  }

  Program flat_, textured_;
  GLuint vao_ = 0, vbo_ = 0, texture_ = 0;
};

}  // namespace bench
