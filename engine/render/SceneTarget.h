// Where the 3D scene is drawn when it is not drawn straight onto the screen: a colour and depth
// target at a fraction of the screen's size (and optionally multisampled), scaled up onto the
// screen before the interface is drawn over it at full resolution.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // The target's size for a screen and a scale (at least one pixel a side).
  static glm::ivec2 SizeFor(glm::ivec2 screen, float scale);

  // Binds the target for drawing at `size` with `samples` per pixel (0: one), remaking it only when
  // those change. False when this GL cannot make such a target (the caller draws on the screen).
  bool Bind(glm::ivec2 size, int samples);
  // Resolves the samples and stretches the picture over the whole screen (`screen` pixels, default
  // framebuffer), smoothly filtered. Leaves the screen bound.
  void ShowOn(glm::ivec2 screen);
  glm::ivec2 size() const { return size_; }
  // How many times GL objects were made for it; steady frames add nothing.
  int rebuilds() const { return rebuilds_; }

 private:
  void Release();

  uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
  // With samples: the single-sample copy the multisampled picture is resolved into.
  uint32_t resolveFramebuffer_ = 0, resolveColor_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
  bool broken_ = false;
  int rebuilds_ = 0;
};

}  // namespace engine
