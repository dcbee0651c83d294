// An animator controller: parameters, layers of states with keyframe clips, and the transitions between them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorParameter {
  enum class Type { Float, Trigger };
  std::string name;
  Type type = Type::Float;
  float defaultValue = 0.0f;
};

struct AnimatorCondition {
  enum class Mode { Trigger, Greater, Less };
  int parameter = 0;
  Mode mode = Mode::Trigger;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  float blend = 0.0f;     // seconds of cross-fade
  float exitTime = -1.0f;  // normalized time of `from` it waits for; negative: none
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are tried before the others

  int FindState(std::string_view name) const;
};

// A transform property some clip animates; the animator binds each to a child once.
struct AnimationBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
};

class AnimatorController {
 public:
  // Loads (once per resource root and path) a controller resource; nothing when it is missing,
  // nothing and an error naming the file when it is malformed.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
  // Nothing, with `error` naming the file and the faulty part, when `j` is not a valid controller.
  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& j, std::string_view fileName,
                                                  std::string* error);
  static void ClearCache();

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  const std::vector<AnimationBinding>& bindings() const { return bindings_; }
  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;

 private:
  friend class ControllerReader;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  std::vector<AnimationBinding> bindings_;
};

}  // namespace engine
