// Scene object hierarchy, activation and destruction requests.
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

// Keeps the object tree in order: who owns an object, whether it is active, and when its
// components' hooks run. An object is held by its parent's child list or by one of the world's
// root lists, and moving it means moving that one owning pointer. SetActive and Reparent both end
// in UpdateActiveInHierarchy, which refreshes the cached flag down the tree and calls the hooks.
// Hooks can change the tree while it is being walked, so state is set before a hook and checked
// again after it.
SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, so a component never outlives the objects under it.
  children_.clear();
  // Done in the body so that component destructors run while the object's other members still
  // exist.
  components_.clear();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
  SceneObject* obj = owned.get();
  if (parent) {
    SceneObject& p = parent->gameObject();
    obj->parent_ = &p;
    obj->keepAlive_ = p.keepAlive_;
    // Copied directly, without hooks, as the new object has no components yet.
    obj->activeInHierarchy_ = p.activeInHierarchy_;
    p.children_.push_back(std::move(owned));
  } else {
    obj->activeInHierarchy_ = true;
    World::Get().RootList(false).push_back(std::move(owned));
  }
  return obj;
}

void SceneObject::Destroy(SceneObject* object) {
  // The flag makes a second request harmless: an object is queued once.
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  World::Get().QueueDestroy(*object);
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  World& world = World::Get();
  if (!world.building() && activeInHierarchy_) {
    // Set before the hook, so an Awake that switches the object off and on again is not called
    // twice.
    c->awoken_ = true;
    World::CallHook(*c, kHookAwake, &Component::Awake, "Awake");
    // Checked again because Awake may have disabled or destroyed the component, or deactivated the
    // object.
    if (c->enabled_ && !c->destroyPending_ && activeInHierarchy_) world.EnableComponent(*c);
  }
  return c;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Stops the walk where nothing changes: under a child that is itself switched off, toggling the
  // parent reaches no one.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Get();
  if (!world.building()) {
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroyPending_) continue;
      if (now) {
        if (!c.awoken_) {
          c.awoken_ = true;
          World::CallHook(c, kHookAwake, &Component::Awake, "Awake");
        }
        if (c.enabled_ && !c.enabledCalled_ && activeInHierarchy_) world.EnableComponent(c);
      } else if (c.enabledCalled_) {
        world.DisableComponent(c);
      }
    }
  }
  // Hooks may add, move or reparent children, so walk a snapshot. The snapshots of the whole
  // recursion share one stack that keeps its capacity: showing a pooled object allocates nothing.
  static std::vector<SceneObject*> snapshot;
  // Each call owns the range from `base` to `end`. With three children at base 0, a child's own
  // call starts at 3 and cuts the stack back to 3 when done. Access is by index because deeper
  // calls may reallocate it.
  const size_t base = snapshot.size();
  for (auto& child : children_) snapshot.push_back(child.get());
  const size_t end = snapshot.size();
  for (size_t i = base; i < end; ++i) {
    SceneObject* child = snapshot[i];
    // A child moved away by a hook was already updated by Reparent. The current flag is passed
    // rather than `now`, since a hook may have switched this object meanwhile.
    if (child->parent_ == this) child->UpdateActiveInHierarchy(activeInHierarchy_);
  }
  snapshot.resize(base);
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::OwnerList() {
  // For a root, `keepAlive_` picks the list, so it must match the list the object is in.
  return parent_ ? parent_->children_ : World::Get().RootList(keepAlive_);
}

int SceneObject::SiblingIndex() const {
  auto& list = const_cast<SceneObject*>(this)->OwnerList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::MoveToSiblingIndex(int index) {
  auto& list = OwnerList();
  int from = SiblingIndex();
  if (from < 0) return;
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the final position: in A B C D, moving A to 2 first leaves B C D, then gives B C
  // A D.
  list.insert(list.begin() + to, std::move(owned));
}

bool SceneObject::Reparent(SceneObject* newParent) {
  if (newParent == parent_) return true;
  for (SceneObject* p = newParent; p; p = p->parent_) {
    if (p == this) return false;  // would make a cycle
  }
  // Taken out before `parent_` and `keepAlive_` change, as OwnerList finds the old list through
  // them.
  auto& from = OwnerList();
  int index = SiblingIndex();
  auto owned = std::move(from[index]);
  from.erase(from.begin() + index);
  parent_ = newParent;
  transform_.MarkStale();
  // A new parent imposes its flag on the whole subtree; an object that becomes a root keeps the
  // one it had.
  bool keep = newParent ? newParent->keepAlive_ : keepAlive_;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->keepAlive_ = keep;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
  } else {
    World::Get().RootList(keepAlive_).push_back(std::move(owned));
  }
  UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
  return true;
}

}  // namespace engine
