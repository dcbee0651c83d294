// Camera matrices and screen conversions; the list of live cameras.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Never destroyed: the world is torn down at process exit after function statics made later than
// itself, and its cameras leave this list as they go.
std::vector<Camera*>& Enabled() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

void Forget(Camera* c) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

}  // namespace

// World::Clear destroys objects without OnDisable, so the destructor also lets go.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
  for (Camera* c : Enabled()) {
    if (c->gameObject().CompareTag("MainCamera")) return c;
  }
  return Enabled().empty() ? nullptr : Enabled().front();
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

float Camera::aspect() const {
  int h = Screen::height();
  return h > 0 ? float(Screen::width()) / float(h) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Scale on the camera's object does not stretch the view.
  const Transform& t = transform();
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

float Camera::TanHalfShown() const {
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  const float a = aspect();
  return fitWidthAspect_ > 0.0f && a > 0.0f && a < fitWidthAspect_ ? tanHalf * fitWidthAspect_ / a : tanHalf;
}

float Camera::shownFieldOfView() const { return glm::degrees(2.0f * std::atan(TanHalfShown())); }

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfShown()), aspect(), near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  const float tanHalf = TanHalfShown();
  // Points on the camera's plane have no projection; keep them finite.
  float z = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
  glm::vec2 ndc{view.x / (z * tanHalf * aspect()), view.y / (z * tanHalf)};
  return {(ndc.x + 1.0f) * 0.5f * float(Screen::width()), (ndc.y + 1.0f) * 0.5f * float(Screen::height()), view.z};
}

glm::vec3 Camera::ScreenToCameraSpace(const glm::vec2& screen, float z) const {
  float w = float(std::max(Screen::width(), 1)), h = float(std::max(Screen::height(), 1));
  glm::vec2 ndc{screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
  const float tanHalf = TanHalfShown();
  return {ndc.x * tanHalf * aspect() * z, ndc.y * tanHalf * z, z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ScreenToCameraSpace(glm::vec2(screen), screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const Transform& t = transform();
  glm::vec3 onNear = ScreenToCameraSpace(screen, near_);
  return {t.position() + t.rotation() * onNear, glm::normalize(t.rotation() * onNear)};
}

}  // namespace engine
