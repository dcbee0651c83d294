// Tweens of UI values: an image's fill amount and a transparency group's opacity.
#pragma once

#include "engine/core/Tween.h"

namespace engine {

class Image;
class TransparencyGroup;

// Both start from the value the target has when the tween begins, and stop if the target is destroyed.
Tween DOFillAmount(Image& image, float to, float duration);
Tween DOFade(TransparencyGroup& group, float to, float duration);

}  // namespace engine
