// UI tweens: the start value is read when the tween begins, so a delayed fade starts from where it is then.
#include "engine/ui/UITweens.h"

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/TransparencyGroup.h"

namespace engine {
namespace {

template <class T, class Get, class Set>
Tween Make(T& target, float to, float duration, Get get, Set set) {
  auto from = std::make_shared<float>(0.0f);
  T* t = &target;  // valid while the tween runs: it stops when its target goes
  return Tween::Create(
      t, duration, [from, t, get] { *from = get(*t); }, [from, t, to, set](float k) { set(*t, *from + (to - *from) * k); });
}

}  // namespace

Tween DOFillAmount(Image& image, float to, float duration) {
  return Make(image, to, duration, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween DOFade(TransparencyGroup& group, float to, float duration) {
  return Make(group, to, duration, [](TransparencyGroup& g) { return g.alpha(); },
              [](TransparencyGroup& g, float v) { g.SetAlpha(v); });
}

}  // namespace engine
