// Plays an animator controller on a figure: parameters in, state machine per layer, child transforms posed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class AnimatorController;
class SceneObject;

// Poses in Update, so LateUpdate sees this frame's pose. The animator owns every property its
// clips animate: a property the current states leave alone goes back to its rest pose (the pose
// the figure had when the animator bound to it). Disabling freezes the pose; enabling again goes on
// from the same states and parameters.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // The controller resource path (authored as "controller"), loaded when the animator wakes.
  const std::string& controllerPath() const { return controllerPath_; }
  void SetControllerPath(std::string path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Stays set until a transition that names it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  // During a blend, still the state being left: the name changes when the transition completes.
  const std::string& GetCurrentStateName(int layer) const;
  bool IsInState(int layer, std::string_view name) const;
  bool IsInTransition(int layer) const;
  // Puts a layer in a state at once, from its start, with no blend.
  void Play(std::string_view state, int layer = 0);
  // Finds the animated children again and takes their current pose as the rest pose.
  void Rebind();

  void Awake() override;
  void Update() override;

 private:
  struct LayerState {
    int state = 0;
    float time = 0.0f;  // seconds in `state`
    int next = -1;      // state being blended to, or -1
    float nextTime = 0.0f;
    float blendElapsed = 0.0f;
    float blendLength = 0.0f;
    float weight = 1.0f;
  };
  struct Pose {
    glm::vec3 v{0.0f};                      // position or scale
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};    // rotation
  };
  struct Binding {
    Ref<SceneObject> target;
    Pose rest;
  };

  void Reset();
  void Advance(float seconds);
  bool TryTransitions(LayerState& layer, int layerIndex);
  void Sample(int layer, int state, float time, std::vector<Pose>& out, uint8_t bit);
  void ApplyPose();
  int Parameter(std::string_view name, bool trigger) const;

  std::string controllerPath_;
  std::shared_ptr<const AnimatorController> controller_;
  bool awake_ = false;
  bool bound_ = false;
  std::vector<float> values_;  // per parameter; triggers are 0 or 1
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;
  // Scratch, sized once per controller so a frame allocates nothing.
  std::vector<Pose> pose_, from_, to_;
  std::vector<uint8_t> touched_;
};

}  // namespace engine
