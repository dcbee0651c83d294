// The live scene: root objects, the kept-alive set, and the lifecycle lists the frame loop walks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class World {
 public:
  static World& Get();

  const std::vector<std::unique_ptr<SceneObject>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::unique_ptr<SceneObject>>& keptAliveRoots() const { return keptAlive_; }
  const std::string& sceneName() const { return sceneName_; }
  void SetSceneName(std::string name) { sceneName_ = std::move(name); }

  // Moves the object's root into the set that survives scene loads.
  void KeepAlive(SceneObject& object);
  bool IsKeptAlive(const SceneObject& object) const;
  // Destroys (at the end of the frame) every root of the current scene; kept-alive objects stay.
  void UnloadScene();

  // First live component of type T, kept-alive objects first.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto* roots : {&keptAlive_, &sceneRoots_}) {
      for (const auto& root : *roots) {
        if (root->isDestroyPending()) continue;
        if (T* t = root->template GetComponentInChildren<T>(includeInactive)) return t;
      }
    }
    return nullptr;
  }
  // First live object with that name at any depth, or null.
  SceneObject* FindObjectByName(std::string_view name) const;

  // Template instantiation builds the whole tree first, then wakes it up in one pass.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild(SceneObject& root);
  void EndBuild(const std::vector<SceneObject*>& roots);
  bool building() const { return buildDepth_ > 0; }

  // Frame phases.
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  // Tells every enabled component of every live object, kept-alive ones first, that the application
  // was paused or resumed.
  void SendApplicationPause(bool paused);

  // Destroys everything at once (for fixtures and engine resets); every live component still gets
  // its OnDisable and OnDestroy, so nothing it subscribed outlives it.
  void Clear();

  // Runs a hook when the component's type overrides it, logging an escaping exception with the
  // object's path; the frame goes on.
  static void CallHook(Component& c, ComponentHook which, void (Component::*hook)(), const char* hookName);
  // Hooks run since the process started (the ones a component's type does not override are not run).
  static uint64_t hookCalls() { return hookCalls_; }

 private:
  friend class SceneObject;
  friend class Component;
  World() = default;

  std::vector<std::unique_ptr<SceneObject>>& RootList(bool keepAlive) { return keepAlive ? keptAlive_ : sceneRoots_; }
  // The components a frame pass calls, in the order they were enabled; a place given up stays empty
  // (a hole) until the end of the frame.
  struct Pass {
    ComponentHook hook;
    std::vector<Component*> members;
    size_t holes = 0;
  };
  void RunPass(Pass& pass, void (Component::*hook)(), const char* hookName);
  void Wake(SceneObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  // Drops a component that is going away from the frame passes at once.
  void ForgetUpdatable(Component& c);
  void QueueDestroy(Object& object);
  void DestroyNow(SceneObject& object);
  void RunDestroyHooks(SceneObject& object);
  void CompactPasses();

  std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
  std::vector<std::unique_ptr<SceneObject>> keptAlive_;
  std::string sceneName_;
  // FixedUpdate, Update, LateUpdate: each holds only the components whose type overrides its hook.
  Pass passes_[3] = {{kHookFixedUpdate, {}}, {kHookUpdate, {}}, {kHookLateUpdate, {}}};
  static inline uint64_t hookCalls_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> startScratch_;
  std::vector<ObjectId> pendingDestroy_;
  int buildDepth_ = 0;
};

}  // namespace engine
