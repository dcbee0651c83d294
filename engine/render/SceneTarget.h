// Where the 3D scene is drawn when it is not drawn straight onto the screen: a colour and depth
// target at a fraction of the screen's size (and optionally multisampled), stretched onto the
// screen by one textured triangle before the interface is drawn over it at full resolution.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/Shaders.h"

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Builds the stretching shader; false with `error` when it does not build.
  bool Init(shaders::Target target, std::string* error);
  // The GL context went away and took its objects with it: the names are let go without deleting
  // them (a lost context has no objects to delete, and a new one may reuse the names).
  // Init builds the stretching shader again.
  void Forget();
  // The target's size for a screen and a scale (at least one pixel a side).
  static glm::ivec2 SizeFor(glm::ivec2 screen, float scale);

  // Binds the target for drawing at `size` with `samples` per pixel (0: one), remaking it only when
  // those change. False when this GL cannot make such a target (the caller draws on the screen).
  bool Bind(glm::ivec2 size, int samples);
  // Resolves the samples and draws the picture over the whole screen (`screen` pixels, default
  // framebuffer). Leaves the screen bound, with blending and the depth test off. A screen that is
  // a whole number of times the target on both sides takes each pixel as it is (nearest, about
  // half the cost of blending four on a software driver); other sizes are filtered.
  void ShowOn(glm::ivec2 screen);
  // Whether a screen of this size takes the target's pixels unfiltered.
  bool Unfiltered(glm::ivec2 screen) const;
  glm::ivec2 size() const { return size_; }
  // How many times GL objects were made for it; steady frames add nothing.
  int rebuilds() const { return rebuilds_; }

 private:
  void Release();

  GlProgram upscale_;
  int sceneUniform_ = -1;
  uint32_t emptyVao_ = 0;
  // The framebuffer drawn into; with samples its colour is a multisampled renderbuffer resolved
  // into the texture's framebuffer, otherwise the texture is drawn into directly.
  uint32_t framebuffer_ = 0, multisampleColor_ = 0, depth_ = 0;
  uint32_t textureFramebuffer_ = 0, texture_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
  int filter_ = 0;  // the texture's filter as last set
  bool broken_ = false;
  int rebuilds_ = 0;
};

}  // namespace engine
