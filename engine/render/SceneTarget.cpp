// The scaled scene target: its texture and renderbuffers, the resolve, and the stretch onto the screen.
#include "engine/render/SceneTarget.h"

#include <algorithm>

#include "engine/render/Gl.h"

namespace engine {
namespace {

// Keeps an offscreen framebuffer for the scene and stretches its picture over the default one.
// Init has to succeed before Bind, which refuses to build anything without the vertex array made
// there. Bind reuses or rebuilds the GL objects for a size and sample count, the caller draws, and
// ShowOn then works from what Bind stored. With samples, drawing lands in a renderbuffer and
// reaches the texture through a blit; without them both framebuffer names are one object.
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

bool Complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

SceneTarget::~SceneTarget() {
  Release();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneTarget::Init(shaders::Target target, std::string* error) {
  const std::string vs = shaders::ShaderSource(target, "", shaders::kUpscaleVertex);
  const std::string fs = shaders::ShaderSource(target, "", shaders::kUpscaleFragment);
  if (!upscale_.Build(vs.c_str(), fs.c_str(), error)) return false;
  sceneUniform_ = upscale_.Uniform("uScene");
  // The core profile refuses draws with no vertex array bound, so an empty one is kept even though
  // the upscale shader reads no attributes.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SceneTarget::Forget() {
  upscale_.Forget();
  emptyVao_ = framebuffer_ = textureFramebuffer_ = multisampleColor_ = depth_ = texture_ = 0;
  size_ = {0, 0};
  samples_ = 0;
  broken_ = false;
}

glm::ivec2 SceneTarget::SizeFor(glm::ivec2 screen, float scale) {
  // Each side is rounded by itself: 1280x721 at 0.25 gives 320x180. At 0.1 a 3x2 screen rounds to
  // 0x0 and is raised to 1x1.
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

void SceneTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  // Without samples this name equals framebuffer_, already deleted above.
  if (textureFramebuffer_ && textureFramebuffer_ != framebuffer_) glDeleteFramebuffers(1, &textureFramebuffer_);
  if (multisampleColor_) glDeleteRenderbuffers(1, &multisampleColor_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = textureFramebuffer_ = multisampleColor_ = depth_ = texture_ = 0;
  size_ = {0, 0};
}

bool SceneTarget::Bind(glm::ivec2 size, int samples) {
  if (samples > 0) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped before the comparisons below: asking for 16 where the limit is 8 matches the stored
    // 8, so the target is reused rather than rebuilt on every call.
    samples = std::min(samples, int(most));
  }
  if (framebuffer_ && size == size_ && samples == samples_) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
    return true;
  }
  // A combination that has failed is refused at once, without making GL objects again; a different
  // size or sample count gets a fresh try.
  if (broken_ && size == size_ && samples == samples_) return false;
  if (!emptyVao_) return false;
  Release();
  ++rebuilds_;
  broken_ = false;

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  filter_ = GL_LINEAR;
  // The default minifying filter expects mipmaps, and this texture has only level 0, so it would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &textureFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  bool ok = true;
  // Depth takes the same sample count as the colour it is paired with, since a framebuffer with
  // mixed counts is incomplete.
  depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, size, samples);
  if (samples > 0) {
    // Checked now because Complete looks at whichever framebuffer is bound, and the multisampled
    // one is about to replace this one.
    ok = Complete();
    multisampleColor_ = Renderbuffer(GL_RGBA8, size, samples);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampleColor_);
  } else {
    framebuffer_ = textureFramebuffer_;
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  ok = ok && Complete();
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  size_ = size;
  samples_ = samples;
  if (!ok) {
    Release();
    // Release has zeroed the size, so the failed one is put back for the early refusal to
    // recognise.
    size_ = size;
    broken_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glViewport(0, 0, size.x, size.y);
  return true;
}

bool SceneTarget::Unfiltered(glm::ivec2 screen) const {
  // The zero tests come first to keep the remainders from dividing by zero. A 640x360 target on
  // 1280x720 gives 2 and 2, so it is unfiltered; 640x720 gives 2 and 1, so it is not.
  return size_.x > 0 && size_.y > 0 && screen.x % size_.x == 0 && screen.y % size_.y == 0 &&
         screen.x / size_.x == screen.y / size_.y;
}

void SceneTarget::ShowOn(glm::ivec2 screen) {
  if (samples_ > 0) {
    // The samples are averaged into the texture at its own size; only a texture can be stretched cheaply.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, textureFramebuffer_);
    // Source and destination rectangles are equal because a multisample resolve cannot scale in
    // ES; the draw below does the stretching.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(upscale_.id());
  glUniform1i(sceneUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const int filter = Unfiltered(screen) ? GL_NEAREST : GL_LINEAR;
  if (filter != filter_) {
    filter_ = filter;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_);
  }
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace engine
