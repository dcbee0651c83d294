// A manager that lives as a component on a scene object; a second copy removes itself.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/TypeName.h"

template <class T>
class ComponentSingleton : public engine::Component {
 public:
  // Adopts the live component of the scene, or creates a scene object named after T to carry one.
  static T* Instance() {
    T* current = _Instance.Get();
    if (current == nullptr || current->gameObject().isDestroyPending()) {
      current = engine::World::Get().FindObjectOfType<T>();
      if (current != nullptr && current->gameObject().isDestroyPending()) current = nullptr;
      if (current == nullptr) {
        engine::SceneObject* carrier = engine::SceneObject::Create(TypeName<T>());
        _Instance = nullptr;
        current = carrier->AddComponent<T>();
      }
      _Instance = current;
    }
    return current;
  }

  void Awake() override {
    if (Instance() != static_cast<T*>(this)) {
      engine::Log::Warning("has instance destory " + TypeName<T>());
      engine::SceneObject::Destroy(&gameObject());
    }
  }

 protected:
  static inline engine::Ref<T> _Instance;
};
