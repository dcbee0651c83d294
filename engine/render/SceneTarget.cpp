// The scaled scene target: renderbuffers, the resolve copy, and the stretch onto the screen.
#include "engine/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

namespace engine {
namespace {

GLuint Renderbuffer(GLenum format, glm::ivec2 size, int samples) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  }
  return rb;
}

}  // namespace

SceneTarget::~SceneTarget() { Release(); }

glm::ivec2 SceneTarget::SizeFor(glm::ivec2 screen, float scale) {
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
  framebuffer_ = resolveFramebuffer_ = color_ = depth_ = resolveColor_ = 0;
  size_ = {0, 0};
}

bool SceneTarget::Bind(glm::ivec2 size, int samples) {
  if (samples > 0) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::min(samples, int(most));
  }
  if (framebuffer_ && size == size_ && samples == samples_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
    return true;
  }
  if (broken_ && size == size_ && samples == samples_) return false;
  Release();
  ++rebuilds_;
  size_ = size;
  samples_ = samples;
  broken_ = false;
  color_ = Renderbuffer(GL_RGBA8, size, samples);
  depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, size, samples);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && samples > 0) {
    resolveColor_ = Renderbuffer(GL_RGBA8, size, 0);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (!ok) {
    Release();
    size_ = size;
    broken_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glViewport(0, 0, size.x, size.y);
  return true;
}

void SceneTarget::ShowOn(glm::ivec2 screen) {
  GLuint source = framebuffer_;
  if (samples_ > 0) {
    // A multisampled picture is resolved at its own size first; only then can it be stretched.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFramebuffer_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT,
                    size_ == screen ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
}

}  // namespace engine
