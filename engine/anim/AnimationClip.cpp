// Sampling keyframe curves.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns playing time into curve values: LocalTime maps elapsed seconds into the clip, and Evaluate
// interpolates between the keys around a time.
glm::vec3 AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two checks above guarantee a key on each side, so next is neither begin nor end.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0.0f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
}

float AnimationClip::LocalTime(float elapsed) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return std::min(elapsed, length);
  return std::fmod(elapsed, length);
}

}  // namespace engine
