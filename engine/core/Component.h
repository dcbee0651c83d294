// A behaviour attached to a scene object, with the engine's lifecycle hooks.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

// The hooks a component type may override, as bits: the world calls a component's hook only when its
// type overrides it, so the many components that only hold data or draw cost the frame nothing.
enum ComponentHook : unsigned {
  kHookAwake = 1u << 0,
  kHookOnEnable = 1u << 1,
  kHookStart = 1u << 2,
  kHookUpdate = 1u << 3,
  kHookLateUpdate = 1u << 4,
  kHookFixedUpdate = 1u << 5,
  kHookOnDisable = 1u << 6,
  kHookOnDestroy = 1u << 7,
  kHookOnTrigger = 1u << 8,  // OnTriggerEnter or OnTriggerExit
  kHookOnApplicationPause = 1u << 9,
  kAllHooks = (1u << 10) - 1,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Destroys this component at the end of the frame.
  static void Destroy(Component* component);

  // The registered type name ("MeshRenderer"), or the C++ name when unregistered.
  std::string typeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  // The application lost (true) or regained (false) the player's attention: the window's focus on a
  // desktop, the foreground on a phone. Called on every enabled component of an active object, started or not.
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Whether this component's type overrides the hook; true of every hook for a component made
  // without MakeComponent, whose type is not known here.
  bool Has(ComponentHook hook) const { return (hooks_ & hook) != 0; }

 private:
  friend class SceneObject;
  friend class World;
  template <class T>
  friend std::unique_ptr<T> MakeComponent();
  SceneObject* owner_ = nullptr;
  unsigned hooks_ = kAllHooks;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyPending_ = false;
  int slots_[3] = {-1, -1, -1};  // places in the world's FixedUpdate, Update and LateUpdate passes
};

// True when T, or a class between it and Component, declares the hook: naming it through T then
// finds that declaration, not Component's. A hook T cannot name from here (declared private or
// protected, or overloaded) was declared on T's side, so it counts as overridden too.
#define ENGINE_OVERRIDES(T, hook, Signature)                                               \
  [] {                                                                                     \
    if constexpr (requires { &T::hook; }) {                                                \
      return !std::is_same_v<decltype(&T::hook), Signature>;                               \
    } else {                                                                               \
      return true;                                                                         \
    }                                                                                      \
  }()

template <class T>
constexpr unsigned OverriddenHooks() {
  static_assert(std::is_base_of_v<Component, T>);
  using Plain = void (Component::*)();
  using Trigger = void (Component::*)(Collider&);
  const bool trigger = ENGINE_OVERRIDES(T, OnTriggerEnter, Trigger) || ENGINE_OVERRIDES(T, OnTriggerExit, Trigger);
  return (ENGINE_OVERRIDES(T, Awake, Plain) ? kHookAwake : 0u) | (ENGINE_OVERRIDES(T, OnEnable, Plain) ? kHookOnEnable : 0u) |
         (ENGINE_OVERRIDES(T, Start, Plain) ? kHookStart : 0u) | (ENGINE_OVERRIDES(T, Update, Plain) ? kHookUpdate : 0u) |
         (ENGINE_OVERRIDES(T, LateUpdate, Plain) ? kHookLateUpdate : 0u) |
         (ENGINE_OVERRIDES(T, FixedUpdate, Plain) ? kHookFixedUpdate : 0u) |
         (ENGINE_OVERRIDES(T, OnDisable, Plain) ? kHookOnDisable : 0u) |
         (ENGINE_OVERRIDES(T, OnDestroy, Plain) ? kHookOnDestroy : 0u) | (trigger ? kHookOnTrigger : 0u) |
         (ENGINE_OVERRIDES(T, OnApplicationPause, void (Component::*)(bool)) ? kHookOnApplicationPause : 0u);
}

#undef ENGINE_OVERRIDES

// A new component of type T that knows which hooks its type overrides.
template <class T>
std::unique_ptr<T> MakeComponent() {
  auto component = std::make_unique<T>();
  static_cast<Component&>(*component).hooks_ = OverriddenHooks<T>();
  return component;
}

}  // namespace engine
