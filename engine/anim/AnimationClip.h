// A keyframe clip: curves that move child transforms' position, rotation (Euler) or scale over time.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale };

struct Keyframe {
  float time = 0.0f;
  glm::vec3 value{0.0f};  // rotation in Euler degrees
};

// One property of one transform, found by its path below the animator ("" is the animator's own object).
struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;  // ascending time, at least one
  int binding = -1;            // index into the controller's bindings

  // Linear between keys, flat before the first and after the last.
  glm::vec3 Evaluate(float time) const;
};

struct AnimationClip {
  std::vector<AnimationCurve> curves;
  float length = 0.0f;  // time of the last key of any curve
  bool loop = false;

  // Clip time `elapsed` seconds into playing it: wrapped when looping, held at the end otherwise.
  float LocalTime(float elapsed) const;
};

}  // namespace engine
