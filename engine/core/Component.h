// A behaviour attached to a scene object, with the engine's lifecycle hooks.
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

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

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyPending_ = false;
  int updateSlot_ = -1;
};

}  // namespace engine
