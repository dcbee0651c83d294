// Tweens of a camera: its field of view.
#pragma once

#include "engine/core/Tween.h"

namespace engine {

class Camera;

Tween DOFieldOfView(Camera& camera, float to, float duration);

}  // namespace engine
