// The view's planes from the rows of the view-projection, and a sphere's size on the screen.
#include "engine/render/ViewVolume.h"

namespace engine {

ViewVolume::ViewVolume(const glm::mat4& projection, const glm::mat4& view, int screenHeight)
    : viewProjection_(projection * view), screenHeight_(screenHeight) {
  const glm::mat4 m = glm::transpose(viewProjection_);
  planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
  // The projection scales camera-space y by [1][1] into -1..1 at unit distance: half the screen.
  pixelsPerUnitAtOne_ = projection[1][1] * 0.5f * float(screenHeight);
}

bool ViewVolume::Sees(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

float ViewVolume::PixelsAcross(const glm::vec3& centre, float radius) const {
  // Clip w is the distance along the view for a perspective camera.
  const float distance = (viewProjection_ * glm::vec4(centre, 1.0f)).w;
  if (distance <= radius) return float(screenHeight_);
  return 2.0f * radius * pixelsPerUnitAtOne_ / distance;
}

}  // namespace engine
