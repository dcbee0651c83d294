// A scene object: name, tag, layer, active flag, its transform, its components and children.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Joins a name, a transform, components and children into one node of the scene tree. Ownership
// runs downward through unique pointers, while the link to the parent is a plain pointer. The
// lookup templates walk components in the order they were added and go down through children or up
// through parents. Destroy merely marks an object and queues it, so objects and components
// awaiting destruction can still be in the lists; the component lookups skip such components.
class SceneObject : public Object {
 public:
  // Creates an active object under `parent`, or as a root of the active scene.
  static SceneObject* Create(std::string name, Transform* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame.
  static void Destroy(SceneObject* object);

  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // The object's own switch; it can be true while an inactive parent keeps activeInHierarchy
  // false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroyPending() const { return destroyPending_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parentObject() const { return parent_; }
  // Includes children whose destruction is pending.
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // "Root/Child/Leaf", for log lines.
  std::string path() const;

  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    // The cast needs no check, as MakeComponent was asked for exactly this type.
    return static_cast<T*>(AddComponent(MakeComponent<T>()));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      // Matches by dynamic_cast, so asking for a base class or interface finds the first component
      // derived from it.
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      // Appends without clearing `out`, which lets the recursive search below gather into one
      // vector.
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    }
  }
  // Depth first, in hierarchy order, this object first.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    // An inactive object cuts off its whole subtree, since nothing under it can be active in the
    // hierarchy.
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    // Depth first: a match on this object wins over its children, and one deep under the first
    // child wins over the second child itself.
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    // Starts with this object, not its parent, and does not look at active flags.
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Unlike the lookups, this also shows components whose destruction is pending.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Transform;
  friend class World;
  friend class Component;
  explicit SceneObject(std::string name);

  // Null makes the object a root. Returns false, changing nothing, if the new parent is this
  // object or lies under it.
  bool Reparent(SceneObject* newParent);
  int SiblingIndex() const;
  void MoveToSiblingIndex(int index);
  std::vector<std::unique_ptr<SceneObject>>& OwnerList();
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkDestroyed();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of the own flag and the parent's state; code that changes either must go through
  // UpdateActiveInHierarchy.
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  // Chooses the world's root list for a root; children carry the same value as their parent.
  bool keepAlive_ = false;
  SceneObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine
