// Where the camera stands to show a floor whole: the floor's corners fitted into the part of the screen
// that the play screen's buttons and counters leave free, for any screen shape.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Rect.h"

class FloorFraming {
 public:
  // The view a fit is made for: the camera's turn, the tangent of half its shown vertical field of view,
  // and the screen in pixels.
  struct View {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float tanHalfFov = 0.5f;
    glm::vec2 screen{1080.0f, 1920.0f};
  };

  // The camera position, in the points' space, from which every point projects inside `box` (pixels,
  // origin bottom left) and the points show as large as they can; along the axis that has room to
  // spare, about the middle of the screen, or as near it as the box allows. None for an empty box.
  static std::optional<glm::vec3> Fit(std::span<const glm::vec3> points, const View& view, const engine::Rect& box);

  // The rectangles of the screen that touch none of `covered`, each as large as the covered parts let
  // it grow, shrunk by `margin` pixels on every side.
  static std::vector<engine::Rect> FreeBoxes(glm::vec2 screen, std::span<const engine::Rect> covered, float margin);

  // The fit into whichever free rectangle shows the points largest; the whole screen when nothing is
  // covered. None when no free rectangle is left.
  static std::optional<glm::vec3> FitFree(std::span<const glm::vec3> points, const View& view,
                                          std::span<const engine::Rect> covered, float margin);

  // Where `world` lands on the screen (pixels, z the distance along the view) seen from `camera` with `view`.
  static glm::vec3 Project(const glm::vec3& world, const glm::vec3& camera, const View& view);
};
