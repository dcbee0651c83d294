// The animator's state machines and the pose they put on the figure's child transforms.
#include "engine/anim/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace engine {

// Runs one state machine per layer and writes the combined result to the child transforms. A new
// controller goes through Reset, which drops parameter values, layer states and bindings, so
// parameters must be set after it. The first Update then binds the children and records their rest
// pose. Each Update calls Advance, which moves the layer clocks, ends or starts blends and
// finishes with ApplyPose. The parameter setters only store numbers in values_, which
// TryTransitions reads later.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetControllerPath(std::string path) {
  controllerPath_ = std::move(path);
  if (!awake_) return;  // templates set the path before the object wakes
  std::shared_ptr<const AnimatorController> loaded;
  if (!controllerPath_.empty()) {
    loaded = AnimatorController::Load(controllerPath_);
    // A malformed file has been reported by the loader; a missing one is ours to report.
    if (!loaded && !Resources::FindFile(controllerPath_, {".json"})) {
      Log::Warning(fmt::format("Animator on {}: no controller '{}'", gameObject().path(), controllerPath_));
    }
  }
  SetController(std::move(loaded));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Awake() {
  awake_ = true;
  if (!controller_ && !controllerPath_.empty()) SetControllerPath(std::string(controllerPath_));
}

void Animator::Reset() {
  values_.clear();
  layers_.clear();
  bindings_.clear();
  bound_ = false;
  if (!controller_) return;
  for (const auto& p : controller_->parameters()) {
    values_.push_back(p.type == AnimatorParameter::Type::Float ? p.defaultValue : 0.0f);
  }
  for (const auto& l : controller_->layers()) {
    LayerState s;
    s.state = l.defaultState;
    s.weight = std::clamp(l.weight, 0.0f, 1.0f);
    layers_.push_back(s);
  }
  // Curves index these arrays by binding number, so they must be as long as the controller's
  // binding list.
  const size_t n = controller_->bindings().size();
  pose_.assign(n, {});
  from_.assign(n, {});
  to_.assign(n, {});
  touched_.assign(n, 0);
}

void Animator::Rebind() {
  bound_ = true;
  if (!controller_) return;
  const auto& bindings = controller_->bindings();
  bindings_.assign(bindings.size(), {});
  for (size_t i = 0; i < bindings.size(); ++i) {
    Transform* t = transform().Find(bindings[i].path);
    if (!t) {
      Log::Warning(fmt::format("Animator on {}: no child '{}' to animate", gameObject().path(), bindings[i].path));
      // The slot stays, without a target, so that later binding numbers still match; ApplyPose
      // skips it when writing.
      continue;
    }
    bindings_[i].target = &t->gameObject();
    Pose& rest = bindings_[i].rest;
    switch (bindings[i].property) {
      case AnimatedProperty::Position: rest.v = t->localPosition(); break;
      case AnimatedProperty::Rotation: rest.q = t->localRotation(); break;
      case AnimatedProperty::Scale: rest.v = t->localScale(); break;
    }
  }
}

void Animator::Update() {
  if (!controller_) return;
  if (!bound_) Rebind();
  Advance(Time::deltaTime());
}

void Animator::Advance(float seconds) {
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerState& layer = layers_[i];
    layer.time += seconds;
    if (layer.next >= 0) {
      layer.nextTime += seconds;
      layer.blendElapsed += seconds;
      if (layer.blendElapsed >= layer.blendLength) {
        layer.state = layer.next;
        // Both states keep playing during a blend, so the new one carries on from its own clock:
        // after a blend of 0.2 seconds it is at least 0.2 seconds in, not back at its start.
        layer.time = layer.nextTime;
        layer.next = -1;
      }
    }
    // No transition is looked for during a blend, so a trigger set meanwhile waits. When a blend
    // has just ended above, the next transition can start in the same frame.
    if (layer.next < 0) TryTransitions(layer, static_cast<int>(i));
  }
  ApplyPose();
}

// Takes the first transition in list order that qualifies, at most one per call. The layers share
// the parameters, so a trigger used up by one layer is already cleared when the next layer looks.
bool Animator::TryTransitions(LayerState& layer, int layerIndex) {
  const AnimatorLayer& def = controller_->layers()[layerIndex];
  const AnimationClip& clip = def.states[layer.state].clip;
  // The layer's time is not wrapped for looping clips, so an exitTime of 2.5 waits for two and a
  // half rounds. A clip without length counts as played once.
  const float normalized = clip.length > 0.0f ? layer.time / clip.length : 1.0f;
  for (const AnimatorTransition& t : def.transitions) {
    // An any-state transition into the current state is passed over, which leaves its trigger set.
    if (t.from == AnimatorTransition::kAnyState ? t.to == layer.state : t.from != layer.state) continue;
    if (t.exitTime >= 0.0f && normalized < t.exitTime) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) {
      const float v = values_[c.parameter];
      switch (c.mode) {
        case AnimatorCondition::Mode::Trigger: holds = v != 0.0f; break;
        case AnimatorCondition::Mode::Greater: holds = v > c.threshold; break;
        case AnimatorCondition::Mode::Less: holds = v < c.threshold; break;
      }
      if (!holds) break;
    }
    if (!holds) continue;
    // Triggers are cleared only once all conditions hold, so a transition that fails on a later
    // condition does not use up its trigger.
    for (const AnimatorCondition& c : t.conditions) {
      if (c.mode == AnimatorCondition::Mode::Trigger) values_[c.parameter] = 0.0f;
    }
    // Only a positive blend sets next, so ApplyPose never divides by a blendLength of zero.
    if (t.blend > 0.0f) {
      layer.next = t.to;
      layer.nextTime = 0.0f;
      layer.blendElapsed = 0.0f;
      layer.blendLength = t.blend;
    } else {
      layer.state = t.to;
      layer.time = 0.0f;
    }
    return true;
  }
  return false;
}

// Fills only the entries the clip has curves for and marks them in touched_. The current state
// uses bit 1 and the next one bit 2, so a mark of 3 means both clips animate that binding.
void Animator::Sample(int layer, int state, float time, std::vector<Pose>& out, uint8_t bit) {
  const AnimationClip& clip = controller_->layers()[layer].states[state].clip;
  const float local = clip.LocalTime(time);
  for (const AnimationCurve& curve : clip.curves) {
    const glm::vec3 v = curve.Evaluate(local);
    Pose& p = out[curve.binding];
    if (curve.property == AnimatedProperty::Rotation) {
      p.q = Transform::EulerToQuat(v);
    } else {
      p.v = v;
    }
    touched_[curve.binding] |= bit;
  }
}

void Animator::ApplyPose() {
  const size_t n = bindings_.size();
  for (size_t b = 0; b < n; ++b) pose_[b] = bindings_[b].rest;
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
  for (size_t li = 0; li < layers_.size(); ++li) {
    const LayerState& layer = layers_[li];
    // Layer 0 is the base pose at full weight; later layers add their difference from rest.
    const float w = li == 0 ? 1.0f : layer.weight;
    if (w <= 0.0f) continue;
    // from_ and to_ still hold values from earlier layers and frames; the marks tell which entries
    // are fresh.
    std::fill(touched_.begin(), touched_.end(), 0);
    Sample(static_cast<int>(li), layer.state, layer.time, from_, 1);
    float k = 0.0f;
    if (layer.next >= 0) {
      Sample(static_cast<int>(li), layer.next, layer.nextTime, to_, 2);
      k = std::clamp(layer.blendElapsed / layer.blendLength, 0.0f, 1.0f);
    }
    for (size_t b = 0; b < n; ++b) {
      if (!touched_[b]) continue;
      const Pose& rest = bindings_[b].rest;
      // When only one of the two states animates a binding, the rest pose stands in for the other.
      // Leaving a position of 2 for a rest of 0, a k of 0.25 gives 1.5.
      const Pose& a = (touched_[b] & 1) ? from_[b] : rest;
      const Pose& c = (touched_[b] & 2) ? to_[b] : rest;
      const glm::vec3 v = glm::mix(a.v, c.v, k);
      const glm::quat q = glm::slerp(a.q, c.q, k);
      if (li == 0) {
        pose_[b] = {v, q};
      } else {
        // With a rest of 1, a sample of 1.4 and a weight of 0.5, this adds 0.2 to what the lower
        // layers gave.
        pose_[b].v += w * (v - rest.v);
        // The product with the inverse is the turn away from rest. Slerp from identity takes the
        // weight's share of it, which is applied on top of the lower layers' rotation.
        pose_[b].q = glm::normalize(glm::slerp(identity, q * glm::inverse(rest.q), w) * pose_[b].q);
      }
    }
  }
  const auto& defs = controller_->bindings();
  for (size_t b = 0; b < n; ++b) {
    SceneObject* target = bindings_[b].target.Get();
    if (!target) continue;
    Transform& t = target->transform();
    switch (defs[b].property) {
      case AnimatedProperty::Position: t.SetLocalPosition(pose_[b].v); break;
      case AnimatedProperty::Rotation: t.SetLocalRotation(pose_[b].q); break;
      case AnimatedProperty::Scale: t.SetLocalScale(pose_[b].v); break;
    }
  }
}

int Animator::Parameter(std::string_view name, bool trigger) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  const bool isTrigger = i >= 0 && controller_->parameters()[i].type == AnimatorParameter::Type::Trigger;
  if (i < 0 || isTrigger != trigger) {
    Log::Warning(fmt::format("Animator on {}: no {} parameter '{}'", gameObject().path(), trigger ? "trigger" : "float", name));
    return -1;
  }
  return i;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, false); i >= 0) values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, false);
  return i >= 0 ? values_[i] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, true); i >= 0) values_[i] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, true); i >= 0) values_[i] = 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].weight : 0.0f;
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

// The name belongs to the controller, so do not keep the reference across a change of controller.
const std::string& Animator::GetCurrentStateName(int layer) const {
  static const std::string none;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return none;
  return controller_->layers()[layer].states[layers_[layer].state].name;
}

bool Animator::IsInState(int layer, std::string_view name) const {
  // Without the range check a layer that does not exist would match an empty name.
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && GetCurrentStateName(layer) == name;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].next >= 0;
}

void Animator::Play(std::string_view state, int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  const int s = controller_->layers()[layer].FindState(state);
  if (s < 0) {
    Log::Warning(fmt::format("Animator on {}: no state '{}' on layer {}", gameObject().path(), state, layer));
    return;
  }
  // The values follow the field order of LayerState. A running blend is dropped, the weight is
  // kept, and the transforms change at the next ApplyPose.
  layers_[layer] = {s, 0.0f, -1, 0.0f, 0.0f, 0.0f, layers_[layer].weight};
}

}  // namespace engine
