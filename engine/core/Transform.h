// Position, rotation and scale of a scene object, and its place among its parent's children.
#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Left-handed, y up. Euler angles in degrees, applied z, then x, then y (q = yaw * pitch * roll).
// The world values (matrices, position, rotation, scale) are kept once worked out, until this
// transform or one above it changes: every change goes through a setter or a new parent, which
// marks the values stale here and in every descendant.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& gameObject() const { return owner_; }

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Changed();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Changed();
  }
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Changed();
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Changed();
  }

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }

  // Turns the object so its forward points at `target` (world space).
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Descendant by "a/b/c" (names of children, level by level); null when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  // Euler angles in [0, 360).
  static glm::vec3 QuatToEuler(const glm::quat& q);
  // Rotation that looks along `forward` with `up` roughly up.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

 private:
  friend class SceneObject;  // a new parent changes the world values too

  // The world values kept, as bits of fresh_.
  enum : uint8_t { kLocalToWorld = 1, kWorldToLocal = 2, kPosition = 4, kRotation = 8, kScale = 16 };

  void Changed() {
    // Nothing kept here means nothing kept below either: a descendant's value is worked out from this one's.
    if (fresh_ != 0) MarkStale();
  }
  void MarkStale();

  SceneObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable uint8_t fresh_ = 0;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::mat4 worldToLocal_{1.0f};
  mutable glm::vec3 position_{0.0f};
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale_{1.0f};
};

}  // namespace engine
