// Shared pieces of the engine core tests: a clean engine per test and a component that journals its hooks.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace core_test {

// Everything the probes and test routines noted, in order: "label.Hook".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

inline void Note(std::string entry) { Journal().push_back(std::move(entry)); }

// Records every lifecycle hook; can be told to throw in one of them or to act during one.
class Probe : public engine::Component {
 public:
  std::string label = "probe";
  std::string throwIn;  // the hook that throws
  std::function<void(Probe&, std::string_view hook)> action;

  void Awake() override { Hit("Awake"); }
  void OnEnable() override { Hit("OnEnable"); }
  void Start() override { Hit("Start"); }
  void Update() override { Hit("Update"); }
  void LateUpdate() override { Hit("LateUpdate"); }
  void FixedUpdate() override { Hit("FixedUpdate"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }

 private:
  void Hit(std::string_view hook) {
    Note(label + "." + std::string(hook));
    if (action) action(*this, hook);
    if (throwIn == hook) throw std::runtime_error(label + " broke in " + std::string(hook));
  }
};

// Labelled before it is attached, so its Awake already journals under its own name.
inline Probe* AddProbe(engine::SceneObject* object, std::string label,
                       std::function<void(Probe&, std::string_view)> action = nullptr) {
  auto probe = std::make_unique<Probe>();
  probe->label = std::move(label);
  probe->action = std::move(action);
  return static_cast<Probe*>(object->AddComponent(std::move(probe)));
}

class CoreTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    Detach();
    engine::Engine::Get().Reset();
    Journal().clear();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    Detach();
    Journal().clear();
  }
  static void Detach() {
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(nullptr);
    e.SetPointerRouter(nullptr);
    e.SetPhysics(nullptr);
    e.SetRenderer(nullptr);
  }

  static void Frame(float realDelta = kFrame) { engine::Engine::Get().RunFrame(realDelta); }
  static void Frames(int n, float realDelta = kFrame) {
    for (int i = 0; i < n; ++i) Frame(realDelta);
  }
  // The journal so far, emptied; fixed steps depend on the frame time, so they are left out unless asked for.
  static std::vector<std::string> Take(bool withFixedSteps = false) {
    std::vector<std::string> out;
    for (auto& e : Journal()) {
      if (withFixedSteps || e.find(".FixedUpdate") == std::string::npos) out.push_back(std::move(e));
    }
    Journal().clear();
    return out;
  }
};

}  // namespace core_test
