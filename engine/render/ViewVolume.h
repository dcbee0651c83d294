// What a camera sees, for deciding per object before drawing it: whether its bounding sphere is in
// view at all, and how many pixels across it covers on the screen (which picks its level of detail).
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

class ViewVolume {
 public:
  // `projection` and `view` of the camera, `screenHeight` the height of the picture in pixels.
  ViewVolume(const glm::mat4& projection, const glm::mat4& view, int screenHeight);

  // False only when the sphere lies wholly outside one of the six planes that bound the view.
  bool Sees(const glm::vec3& centre, float radius) const;
  // The sphere's width on the screen in pixels, as seen at its centre's distance; a sphere around
  // the eye or behind it counts as filling the screen.
  float PixelsAcross(const glm::vec3& centre, float radius) const;

 private:
  glm::mat4 viewProjection_;
  // Inward planes: a point p is inside one when dot(plane.xyz, p) + plane.w >= 0.
  std::array<glm::vec4, 6> planes_;
  float pixelsPerUnitAtOne_;  // pixels a unit length covers one unit in front of the eye
  int screenHeight_;
};

}  // namespace engine
