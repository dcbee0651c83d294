// Animator controller resources: the JSON format, its validation and the per-path cache.
//
// {
//   "parameters": { "Speed": 0, "Kick": "trigger" },
//   "layers": [
//     { "name": "Base", "weight": 1, "default": "Idle",
//       "states": {
//         "Idle": { "loop": true, "curves": [
//           { "path": "Body", "property": "position", "keys": [[0, [0, 1, 0]], [0.5, [0, 1.05, 0]], [1, [0, 1, 0]]] } ] },
//         "Run": { "loop": true, "curves": [ ... ] } },
//       "transitions": [
//         { "from": "Idle", "to": "Run", "blend": 0.1, "when": [["Speed", ">", 0.1]] },
//         { "from": "*", "to": "Kick", "when": ["Kick"] },
//         { "from": "Kick", "to": "Idle", "blend": 0.1, "exitTime": 1 } ] } ] }
//
// parameters: a number is a float parameter and its starting value; "trigger" is a trigger.
// layers: layer 0 poses the figure; each later layer adds its clips' difference from the rest pose
//   on top, scaled by its weight (optional, 1). "default" names the state a layer starts in.
// states: "loop" (optional, false) wraps the clip, otherwise its last frame holds. A state with no
//   curves animates nothing (an idle upper-body layer).
// curves: "path" of a transform below the animator ("" is the animator's own object), "property"
//   position, rotation (Euler degrees) or scale, "keys" as [time, [x, y, z]] in ascending time,
//   linear in between. A clip lasts until its last key.
// transitions: "from" a state or "*" for any state (never into the state it is in), "to" a state,
//   "blend" seconds of cross-fade (optional, 0), conditions in "when" that must all hold: a trigger
//   by name, or [float, ">" or "<", threshold]; and/or "exitTime", the normalized time of "from"
//   to wait for. Firing consumes the triggers it names. Any-state transitions are tried first,
//   then the current state's, each in the order written.
#include "engine/anim/AnimatorController.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

class ControllerReader {
 public:
  explicit ControllerReader(AnimatorController& out) : c_(out) {}

  void Read(const nlohmann::json& j) {
    if (!j.is_object()) Fail("a controller is a JSON object");
    if (auto it = j.find("parameters"); it != j.end()) ReadParameters(*it);
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) Fail("'layers' must be a non-empty array");
    for (const auto& lj : *layers) ReadLayer(lj);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(where_.empty() ? what : where_ + ": " + what);
  }

  template <class T>
  T Get(const nlohmann::json& j, const char* key, T fallback) const {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
      T value{};
      JsonRead(*it, value);
      return value;
    } catch (const std::exception& e) {
      Fail(fmt::format("'{}': {}", key, e.what()));
    }
  }

  void ReadParameters(const nlohmann::json& j) {
    if (!j.is_object()) Fail("'parameters' must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      AnimatorParameter p;
      p.name = it.key();
      if (it->is_number()) {
        p.defaultValue = it->get<float>();
      } else if (*it == "trigger") {
        p.type = AnimatorParameter::Type::Trigger;
      } else {
        Fail(fmt::format("parameter '{}' must be a number or \"trigger\"", p.name));
      }
      c_.parameters_.push_back(std::move(p));
    }
  }

  void ReadLayer(const nlohmann::json& j) {
    where_ = fmt::format("layer {}", c_.layers_.size());
    if (!j.is_object()) Fail("a layer is an object");
    AnimatorLayer layer;
    layer.name = Get<std::string>(j, "name", "");
    if (layer.name.empty()) Fail("a layer needs a 'name'");
    if (c_.FindLayer(layer.name) >= 0) Fail(fmt::format("a second layer named '{}'", layer.name));
    where_ = fmt::format("layer '{}'", layer.name);
    layer.weight = Get<float>(j, "weight", 1.0f);
    auto states = j.find("states");
    if (states == j.end() || !states->is_object() || states->empty()) Fail("'states' must be a non-empty object");
    for (auto it = states->begin(); it != states->end(); ++it) layer.states.push_back(ReadState(layer.name, it.key(), *it));
    where_ = fmt::format("layer '{}'", layer.name);
    const std::string defaultName = Get<std::string>(j, "default", "");
    layer.defaultState = layer.FindState(defaultName);
    if (layer.defaultState < 0) Fail(fmt::format("'default' must name one of its states, not '{}'", defaultName));
    if (auto it = j.find("transitions"); it != j.end()) {
      if (!it->is_array()) Fail("'transitions' must be an array");
      std::vector<AnimatorTransition> fromAny, fromState;
      for (size_t i = 0; i < it->size(); ++i) {
        where_ = fmt::format("layer '{}' transition {}", layer.name, i);
        AnimatorTransition t = ReadTransition(layer, (*it)[i]);
        (t.from == AnimatorTransition::kAnyState ? fromAny : fromState).push_back(std::move(t));
      }
      layer.transitions = std::move(fromAny);
      layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
    }
    c_.layers_.push_back(std::move(layer));
  }

  AnimatorState ReadState(const std::string& layer, const std::string& name, const nlohmann::json& j) {
    where_ = fmt::format("layer '{}' state '{}'", layer, name);
    if (!j.is_object()) Fail("a state is an object");
    AnimatorState s;
    s.name = name;
    s.clip.loop = Get<bool>(j, "loop", false);
    auto curves = j.find("curves");
    if (curves == j.end()) return s;
    if (!curves->is_array()) Fail("'curves' must be an array");
    const std::string state = where_;
    for (size_t i = 0; i < curves->size(); ++i) {
      where_ = fmt::format("{} curve {}", state, i);
      AnimationCurve curve = ReadCurve((*curves)[i]);
      s.clip.length = std::max(s.clip.length, curve.keys.back().time);
      s.clip.curves.push_back(std::move(curve));
    }
    return s;
  }

  AnimationCurve ReadCurve(const nlohmann::json& j) {
    if (!j.is_object()) Fail("a curve is an object");
    AnimationCurve curve;
    curve.path = Get<std::string>(j, "path", "");
    const std::string property = Get<std::string>(j, "property", "");
    if (property == "position") {
      curve.property = AnimatedProperty::Position;
    } else if (property == "rotation") {
      curve.property = AnimatedProperty::Rotation;
    } else if (property == "scale") {
      curve.property = AnimatedProperty::Scale;
    } else {
      Fail(fmt::format("'property' must be position, rotation or scale, not '{}'", property));
    }
    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) Fail("'keys' must be a non-empty array");
    for (const auto& kj : *keys) {
      if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number()) Fail("a key is [time, [x, y, z]]");
      Keyframe k;
      k.time = kj[0].get<float>();
      try {
        JsonRead(kj[1], k.value);
      } catch (const std::exception& e) {
        Fail(fmt::format("key at {}: {}", k.time, e.what()));
      }
      if (k.time < 0.0f || (!curve.keys.empty() && k.time <= curve.keys.back().time)) {
        Fail("key times must start at 0 or later and rise");
      }
      curve.keys.push_back(k);
    }
    curve.binding = BindingFor(curve.path, curve.property);
    return curve;
  }

  int BindingFor(const std::string& path, AnimatedProperty property) {
    auto& bindings = c_.bindings_;
    for (size_t i = 0; i < bindings.size(); ++i) {
      if (bindings[i].path == path && bindings[i].property == property) return static_cast<int>(i);
    }
    bindings.push_back({path, property});
    return static_cast<int>(bindings.size() - 1);
  }

  AnimatorTransition ReadTransition(const AnimatorLayer& layer, const nlohmann::json& j) {
    if (!j.is_object()) Fail("a transition is an object");
    AnimatorTransition t;
    const std::string from = Get<std::string>(j, "from", "");
    if (from != "*") {
      t.from = layer.FindState(from);
      if (t.from < 0) Fail(fmt::format("'from' names no state: '{}'", from));
    }
    const std::string to = Get<std::string>(j, "to", "");
    t.to = layer.FindState(to);
    if (t.to < 0) Fail(fmt::format("'to' names no state: '{}'", to));
    t.blend = std::max(Get<float>(j, "blend", 0.0f), 0.0f);
    t.exitTime = Get<float>(j, "exitTime", -1.0f);
    if (auto when = j.find("when"); when != j.end()) {
      if (!when->is_array()) Fail("'when' must be an array of conditions");
      for (const auto& cj : *when) t.conditions.push_back(ReadCondition(cj));
    }
    if (t.conditions.empty() && t.exitTime < 0.0f) Fail("a transition needs 'when' conditions or an 'exitTime'");
    return t;
  }

  AnimatorCondition ReadCondition(const nlohmann::json& j) {
    AnimatorCondition c;
    const bool trigger = j.is_string();
    const bool compare = j.is_array() && j.size() == 3 && j[0].is_string() && j[1].is_string() && j[2].is_number();
    if (!trigger && !compare) Fail("a condition is a trigger name or [parameter, \">\" or \"<\", number]");
    const std::string name = trigger ? j.get<std::string>() : j[0].get<std::string>();
    c.parameter = c_.FindParameter(name);
    if (c.parameter < 0) Fail(fmt::format("no parameter '{}'", name));
    const bool isTrigger = c_.parameters_[c.parameter].type == AnimatorParameter::Type::Trigger;
    if (trigger != isTrigger) {
      Fail(isTrigger ? fmt::format("trigger '{}' is not compared", name) : fmt::format("float '{}' needs a comparison", name));
    }
    if (compare) {
      const std::string op = j[1].get<std::string>();
      if (op != ">" && op != "<") Fail(fmt::format("compare with \">\" or \"<\", not '{}'", op));
      c.mode = op == ">" ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
      c.threshold = j[2].get<float>();
    }
    return c;
  }

  AnimatorController& c_;
  std::string where_;
};

int AnimatorLayer::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& j, std::string_view fileName,
                                                              std::string* error) {
  auto controller = std::make_shared<AnimatorController>();
  try {
    ControllerReader(*controller).Read(j);
  } catch (const std::exception& e) {
    if (error) *error = fmt::format("{}: {}", fileName, e.what());
    return nullptr;
  }
  return controller;
}

namespace {

// Keyed by root and path, so pointing the resources somewhere else never serves an old controller.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  const std::string key = Resources::root().string() + "|" + std::string(path);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  auto json = Resources::LoadJson(path);
  if (!json) return nullptr;
  std::string error;
  auto file = Resources::FindFile(path, {".json"});
  auto controller = Parse(*json, file ? file->string() : std::string(path), &error);
  if (!controller) {
    Log::Error(error);
    return nullptr;
  }
  Cache().emplace(key, controller);
  return controller;
}

void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace engine
