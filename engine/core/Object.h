// Base of everything in a scene (scene objects, components) and the weak references to them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  bool IsNull() const { return index == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // Looks a live object up by id; null once it has been destroyed.
  static Object* Find(ObjectId id);

 private:
  ObjectId id_;
};

// A reference that reads as null once its target is destroyed. T derives from Object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}

  T* Get() const { return id_.IsNull() ? nullptr : static_cast<T*>(Object::Find(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

class Transform;

// A transform lives and dies with its scene object, so its reference is the object's.
template <>
class Ref<Transform> {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(Transform* target);

  Transform* Get() const;
  Transform* operator->() const { return Get(); }
  Transform& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const Transform* other) const { return Get() == other; }
  void Reset() { id_ = {}; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
