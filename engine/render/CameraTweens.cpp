// The field-of-view tween starts from the angle the camera has when it begins.
#include "engine/render/CameraTweens.h"

#include <memory>

#include "engine/render/Camera.h"

namespace engine {

Tween DOFieldOfView(Camera& camera, float to, float duration) {
  auto from = std::make_shared<float>(camera.fieldOfView());
  Camera* cam = &camera;  // valid while the tween runs: it stops when the camera goes
  return Tween::Create(
      cam, duration, [from, cam] { *from = cam->fieldOfView(); },
      [from, cam, to](float k) { cam->SetFieldOfView(*from + (to - *from) * k); });
}

}  // namespace engine
