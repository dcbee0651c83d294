// The camera: where the scene is seen from, and the maths between world points and screen pixels.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

// Looks along its own +z with +x to the right of the screen; the picture fills the whole screen.
class Camera : public Component {
 public:
  ~Camera() override;

  // Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }
  // On a screen narrower than this aspect (width over height) the view widens so that it still spans
  // the sides it spans at this aspect; the field of view holds on wider screens. 0 turns it off.
  float fitWidthAspect() const { return fitWidthAspect_; }
  void SetFitWidthAspect(float aspect) { fitWidthAspect_ = aspect; }
  // The vertical field of view the screen is drawn with, after the fit to a narrow screen.
  float shownFieldOfView() const;
  // What the screen is cleared to before the scene is drawn.
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }

  // Width over height of the screen.
  float aspect() const;
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // Pixels from the bottom left of the screen; z is the distance in front of the camera along its view.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: a pixel and a distance along the view back to a world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the pixel, away from the camera.
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera-space point (x right, y up, z along the view) for a pixel at distance z along the view.
  glm::vec3 ScreenToCameraSpace(const glm::vec2& screen, float z) const;
  // Tangent of half the shown vertical field of view.
  float TanHalfShown() const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float fitWidthAspect_ = 0.0f;
  Color background_{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine
