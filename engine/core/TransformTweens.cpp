// Transform tweens capture their start values when they begin, so a delayed tween starts from where things are then.
#include "engine/core/TransformTweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A start value captured when the tween begins; the state is shared by the start and apply closures.
template <class V, class Get, class Set>
Tween Make(Transform& t, float duration, V to, Get get, Set set) {
  struct State {
    V from{};
  };
  // Both closures hold the same State, so the value written by start is the one apply reads.
  // Finish also runs a pending start before the final apply, so completing a tween early still
  // uses a real start value.
  auto state = std::make_shared<State>();
  Transform* tr = &t;  // valid while the tween runs: the tween stops when its object goes
  return Tween::Create(
      &t.gameObject(), duration, [state, tr, get] { state->from = get(*tr); },
      [state, tr, to, set](float k) { set(*tr, state->from, to, k); });
}

Tween Axis(Transform& t, float to, float duration, int axis, bool local) {
  return Make(
      t, duration, to, [axis, local](Transform& x) { return (local ? x.localPosition() : x.position())[axis]; },
      [axis, local](Transform& x, float from, float target, float k) {
        // The position is read afresh at each update and one component replaced, so tweens on
        // other axes can run at the same time. Going from 2 to 6, k = 0.25 gives 3.
        glm::vec3 p = local ? x.localPosition() : x.position();
        p[axis] = from + (target - from) * k;
        local ? x.SetLocalPosition(p) : x.SetPosition(p);
      });
}

}  // namespace

// The world position is set anew at each update, so the path stays fixed in world space even if
// the parent moves. With Ease::OutBack k passes 1 for a while, and the object overshoots before
// settling.
Tween DOMove(Transform& t, const glm::vec3& to, float duration) {
  return Make(t, duration, to, [](Transform& x) { return x.position(); },
              [](Transform& x, glm::vec3 a, glm::vec3 b, float k) { x.SetPosition(a + (b - a) * k); });
}
// Runs in the parent's space, so a moving parent carries the whole path along.
Tween DOLocalMove(Transform& t, const glm::vec3& to, float duration) {
  return Make(t, duration, to, [](Transform& x) { return x.localPosition(); },
              [](Transform& x, glm::vec3 a, glm::vec3 b, float k) { x.SetLocalPosition(a + (b - a) * k); });
}
Tween DOMoveX(Transform& t, float to, float d) { return Axis(t, to, d, 0, false); }
Tween DOMoveY(Transform& t, float to, float d) { return Axis(t, to, d, 1, false); }
Tween DOMoveZ(Transform& t, float to, float d) { return Axis(t, to, d, 2, false); }
Tween DOLocalMoveX(Transform& t, float to, float d) { return Axis(t, to, d, 0, true); }
Tween DOLocalMoveY(Transform& t, float to, float d) { return Axis(t, to, d, 1, true); }
Tween DOLocalMoveZ(Transform& t, float to, float d) { return Axis(t, to, d, 2, true); }

Tween DORotateQuaternion(Transform& t, const glm::quat& to, float duration) {
  return Make(t, duration, to, [](Transform& x) { return x.rotation(); },
              [](Transform& x, glm::quat a, glm::quat b, float k) { x.SetRotation(glm::slerp(a, b, k)); });
}
Tween DOLocalRotateQuaternion(Transform& t, const glm::quat& to, float duration) {
  return Make(t, duration, to, [](Transform& x) { return x.localRotation(); },
              [](Transform& x, glm::quat a, glm::quat b, float k) { x.SetLocalRotation(glm::slerp(a, b, k)); });
}
// The angles become one orientation, so the number of turns is lost: from 0, a yaw of 350 turns 10
// degrees backwards and 360 does not turn at all.
Tween DORotate(Transform& t, const glm::vec3& eulerTo, float duration) {
  return DORotateQuaternion(t, Transform::EulerToQuat(eulerTo), duration);
}
Tween DOLocalRotate(Transform& t, const glm::vec3& eulerTo, float duration) {
  return DOLocalRotateQuaternion(t, Transform::EulerToQuat(eulerTo), duration);
}

// Make does not fit here because the end rotation also depends on where the object is when the
// tween begins. It is worked out once, so moving the object during the turn does not re-aim it.
Tween DOLookAt(Transform& t, const glm::vec3& worldTarget, float duration, const glm::vec3& up) {
  struct State {
    glm::quat from{1, 0, 0, 0}, to{1, 0, 0, 0};
  };
  auto state = std::make_shared<State>();
  Transform* tr = &t;
  return Tween::Create(
      &t.gameObject(), duration,
      [state, tr, worldTarget, up] {
        state->from = tr->rotation();
        glm::vec3 dir = worldTarget - tr->position();
        // Already at the target there is no direction to face, so the tween holds the current
        // rotation.
        state->to = glm::length(dir) > 1e-6f ? Transform::LookRotation(dir, up) : state->from;
      },
      [state, tr](float k) { tr->SetRotation(glm::slerp(state->from, state->to, k)); });
}

Tween DOScale(Transform& t, const glm::vec3& to, float duration) {
  return Make(t, duration, to, [](Transform& x) { return x.localScale(); },
              [](Transform& x, glm::vec3 a, glm::vec3 b, float k) { x.SetLocalScale(a + (b - a) * k); });
}
Tween DOScale(Transform& t, float to, float duration) { return DOScale(t, glm::vec3(to), duration); }

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato) {
  struct State {
    glm::vec3 origin{0.0f};
    glm::vec3 offset{0.0f};
    // No real step is -1, so the first update always picks an offset.
    int step = -1;
  };
  auto state = std::make_shared<State>();
  Transform* tr = &t;
  // Number of offsets over the whole shake: 0.25 s at vibrato 10 gives 2.5, rounded up to 3. At
  // least one is kept for tiny or zero products.
  const int steps = std::max(1, static_cast<int>(std::ceil(duration * static_cast<float>(vibrato))));
  Tween tween = Tween::Create(
      &t.gameObject(), duration, [state, tr] { state->origin = tr->localPosition(); },
      [state, tr, strength, steps](float k) {
        // The final update restores the exact origin. Killing the tween without completing it
        // skips this and leaves the last offset in place.
        if (k >= 1.0f) {
          tr->SetLocalPosition(state->origin);
          return;
        }
        int step = static_cast<int>(k * static_cast<float>(steps));
        // One offset is held for a whole step, whatever the frame rate; picking a new one at each
        // update would tie the shake's speed to it.
        if (step != state->step) {
          state->step = step;
          glm::vec3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
          // A vector this short is left as it is, since normalizing a zero length would divide by
          // zero.
          if (glm::length(dir) > 1e-4f) dir = glm::normalize(dir);
          // The fade is taken when the step is picked: at k = 0.6 with strength 1 the offset is
          // 0.4 long.
          state->offset = dir * strength * (1.0f - k);
        }
        tr->SetLocalPosition(state->origin + state->offset);
      });
  // k must follow time evenly here. The default OutQuad would crowd the steps into the beginning,
  // and OutBack would pass 1 and return to the origin early.
  tween.SetEase(Ease::Linear);
  return tween;
}

}  // namespace engine
