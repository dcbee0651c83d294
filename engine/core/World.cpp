// Lifecycle of the live scene: waking built trees, the per-frame hook passes and deferred destruction.
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

World& World::Get() {
  // Never destroyed: at process exit the scene is left as it is, so no component's teardown runs
  // after the engine's other lists (renderers, cameras, canvases) are gone.
  static World* world = new World();
  return *world;
}

void World::CallHook(Component& c, ComponentHook which, void (Component::*hook)(), const char* hookName) {
  if (!c.Has(which)) return;
  ++hookCalls_;
  try {
    (c.*hook)();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{} of {} on {} failed: {}", hookName, c.typeName(), c.gameObject().path(), e.what()));
  } catch (...) {
    Log::Error(fmt::format("{} of {} on {} failed", hookName, c.typeName(), c.gameObject().path()));
  }
}

void World::KeepAlive(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parentObject()) root = root->parentObject();
  if (root->keepAlive_) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == sceneRoots_.end()) return;
  auto owned = std::move(*it);
  sceneRoots_.erase(it);
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->keepAlive_ = true;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  keptAlive_.push_back(std::move(owned));
}

bool World::IsKeptAlive(const SceneObject& object) const { return object.keepAlive_; }

void World::UnloadScene() {
  for (auto& root : sceneRoots_) SceneObject::Destroy(root.get());
}

SceneObject* World::FindObjectByName(std::string_view name) const {
  std::vector<SceneObject*> stack;
  for (const auto* roots : {&keptAlive_, &sceneRoots_}) {
    for (auto it = roots->rbegin(); it != roots->rend(); ++it) stack.push_back(it->get());
  }
  std::reverse(stack.begin(), stack.end());
  // Breadth-first over roots in order, so a root wins over a deeper object of the same name.
  for (size_t i = 0; i < stack.size(); ++i) {
    SceneObject* o = stack[i];
    if (o->destroyPending_) continue;
    if (o->name() == name) return o;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  return nullptr;
}

void World::EndBuild(SceneObject& root) {
  if (buildDepth_ > 0) --buildDepth_;
  if (buildDepth_ == 0) Wake(root);
}

void World::EndBuild(const std::vector<SceneObject*>& roots) {
  if (buildDepth_ > 0) --buildDepth_;
  if (buildDepth_ != 0) return;
  for (SceneObject* root : roots) Wake(*root);
}

void World::Wake(SceneObject& object) {
  if (!object.activeInHierarchy_ || object.destroyPending_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyPending_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      CallHook(c, kHookAwake, &Component::Awake, "Awake");
    }
    if (c.enabled_ && !c.enabledCalled_ && object.activeInHierarchy_) EnableComponent(c);
  }
  std::vector<SceneObject*> kids;
  kids.reserve(object.children_.size());
  for (auto& child : object.children_) kids.push_back(child.get());
  for (SceneObject* child : kids) {
    if (child->parent_ == &object) Wake(*child);
  }
}

void World::EnableComponent(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  // Disabled earlier this frame, it still holds its places: it keeps its turn and never runs twice.
  for (int p = 0; p < 3; ++p) {
    Pass& pass = passes_[p];
    if (c.slots_[p] < 0 && c.Has(pass.hook)) {
      c.slots_[p] = static_cast<int>(pass.members.size());
      pass.members.push_back(&c);
    }
  }
  // Start comes before the first frame hook; a component with neither has nothing to wait for.
  if (!c.started_ && c.Has(ComponentHook(kHookStart | kHookFixedUpdate | kHookUpdate | kHookLateUpdate)))
    pendingStart_.push_back(Ref<Component>(&c));
  CallHook(c, kHookOnEnable, &Component::OnEnable, "OnEnable");
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  // The places are given up at the end of the frame, unless the component is enabled again by then.
  for (int p = 0; p < 3; ++p) {
    if (c.slots_[p] >= 0) ++passes_[p].holes;
  }
  CallHook(c, kHookOnDisable, &Component::OnDisable, "OnDisable");
}

void World::ForgetUpdatable(Component& c) {
  for (int p = 0; p < 3; ++p) {
    if (c.slots_[p] < 0) continue;
    passes_[p].members[c.slots_[p]] = nullptr;
    c.slots_[p] = -1;
    ++passes_[p].holes;
  }
}

void World::RunPass(Pass& pass, void (Component::*hook)(), const char* hookName) {
  // By index: a hook may enable components, which join the end of the list (and wait for their Start).
  for (size_t i = 0; i < pass.members.size(); ++i) {
    Component* c = pass.members[i];
    if (c && c->enabledCalled_ && c->started_) CallHook(*c, pass.hook, hook, hookName);
  }
}

void World::RunFixedUpdate() { RunPass(passes_[0], &Component::FixedUpdate, "FixedUpdate"); }

void World::RunStart() {
  // Starts queued while this pass runs wait for the next frame.
  startScratch_.swap(pendingStart_);
  for (size_t i = 0; i < startScratch_.size(); ++i) {
    Component* c = startScratch_[i].Get();
    if (!c || c->started_ || !c->enabledCalled_ || c->destroyPending_) continue;
    c->started_ = true;
    CallHook(*c, kHookStart, &Component::Start, "Start");
  }
  startScratch_.clear();
}

void World::RunUpdate() { RunPass(passes_[1], &Component::Update, "Update"); }

void World::RunLateUpdate() { RunPass(passes_[2], &Component::LateUpdate, "LateUpdate"); }

void World::SendApplicationPause(bool paused) {
  // Gathered first: a handler may open windows, create or destroy objects.
  std::vector<Ref<Component>> targets;
  std::vector<SceneObject*> stack;
  for (const auto* roots : {&keptAlive_, &sceneRoots_}) {
    for (const auto& root : *roots) stack.push_back(root.get());
  }
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->isDestroyPending()) continue;
    for (auto& c : o->components_) {
      if (c->enabledCalled_ && !c->destroyPending_ && c->Has(kHookOnApplicationPause)) targets.emplace_back(c.get());
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (c == nullptr || c->destroyPending_) continue;
    ++hookCalls_;
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("OnApplicationPause of {} on {} failed: {}", c->typeName(), c->gameObject().path(), e.what()));
    }
  }
}

void World::QueueDestroy(Object& object) { pendingDestroy_.push_back(object.id()); }

void World::RunDestroyHooks(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.enabledCalled_) DisableComponent(c);
    if (c.awoken_) CallHook(c, kHookOnDestroy, &Component::OnDestroy, "OnDestroy");
    c.destroyPending_ = true;
    ForgetUpdatable(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) {
    SceneObject& child = *object.children_[i];
    child.destroyPending_ = true;
    RunDestroyHooks(child);
  }
}

void World::DestroyNow(SceneObject& object) {
  RunDestroyHooks(object);
  auto& list = object.OwnerList();
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == list.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  owned.reset();
}

void World::FlushDestroys() {
  // Destroy hooks may queue more destroys; the loop takes them too.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    Object* o = Object::Find(pendingDestroy_[i]);
    if (!o) continue;
    if (auto* obj = dynamic_cast<SceneObject*>(o)) {
      DestroyNow(*obj);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      SceneObject& owner = c->gameObject();
      if (c->enabledCalled_) DisableComponent(*c);
      if (c->awoken_) CallHook(*c, kHookOnDestroy, &Component::OnDestroy, "OnDestroy");
      ForgetUpdatable(*c);
      auto& comps = owner.components_;
      auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
      if (it != comps.end()) comps.erase(it);
    }
  }
  pendingDestroy_.clear();
  CompactPasses();
}

void World::CompactPasses() {
  for (int p = 0; p < 3; ++p) {
    Pass& pass = passes_[p];
    if (pass.holes == 0) continue;
    size_t out = 0;
    for (size_t i = 0; i < pass.members.size(); ++i) {
      Component* c = pass.members[i];
      if (!c) continue;
      if (!c->enabledCalled_) {
        c->slots_[p] = -1;
        continue;
      }
      c->slots_[p] = static_cast<int>(out);
      pass.members[out++] = c;
    }
    pass.members.resize(out);
    pass.holes = 0;
  }
}

void World::Clear() {
  // Everything still in the world gets its destroy hooks, as a destroyed object would, so nothing
  // that unsubscribes there is left listening after the world is gone. Destroys already queued go
  // first; a hook may add roots, and the index loop takes them too.
  FlushDestroys();
  for (auto* roots : {&sceneRoots_, &keptAlive_}) {
    for (size_t i = 0; i < roots->size(); ++i) RunDestroyHooks(*(*roots)[i]);
  }
  sceneRoots_.clear();
  keptAlive_.clear();
  for (Pass& pass : passes_) {
    pass.members.clear();
    pass.holes = 0;
  }
  pendingStart_.clear();
  pendingDestroy_.clear();
  buildDepth_ = 0;
}

}  // namespace engine
