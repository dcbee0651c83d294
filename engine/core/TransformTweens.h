// Tweens of a transform: position (world, local, per axis), rotation, look-at, scale and shake.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Tween.h"

namespace engine {

class Transform;

Tween DOMove(Transform& t, const glm::vec3& to, float duration);
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOMoveZ(Transform& t, float to, float duration);
Tween DOLocalMove(Transform& t, const glm::vec3& to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
Tween DOLocalMoveZ(Transform& t, float to, float duration);
// Rotations take the shortest way.
Tween DORotate(Transform& t, const glm::vec3& eulerTo, float duration);
Tween DOLocalRotate(Transform& t, const glm::vec3& eulerTo, float duration);
Tween DORotateQuaternion(Transform& t, const glm::quat& to, float duration);
Tween DOLocalRotateQuaternion(Transform& t, const glm::quat& to, float duration);
Tween DOLookAt(Transform& t, const glm::vec3& worldTarget, float duration, const glm::vec3& up = {0, 1, 0});
Tween DOScale(Transform& t, const glm::vec3& to, float duration);
Tween DOScale(Transform& t, float to, float duration);
// Shakes the local position around where it was, fading out, and puts it back at the end.
Tween DOShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10);

}  // namespace engine
