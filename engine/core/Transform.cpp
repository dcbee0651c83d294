// Transform maths; the hierarchy itself is kept by the owning scene objects.
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Keeps a transform's local position, rotation and scale as the source values and derives the
// world values from them on demand. A world getter checks its bit in fresh_, asks the parent for
// its own world value if needed, stores the result and sets the bit. The setters that take world
// values convert them into the parent's space and hand them to the local setters, so a change
// always passes through Changed(). Parent and child links belong to the owning scene object, so
// hierarchy calls go through owner_.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative such as -0.00001 rounds to 360 in float, which would fall
  // outside [0, 360).
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  if (std::fabs(r) < 1e-4f) r = 0.0f;
  return r;
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  glm::quat yaw = glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0));
  glm::quat pitch = glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0));
  glm::quat roll = glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
  return glm::normalize(yaw * pitch * roll);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; for M = Ry * Rx * Rz: M(1,2) = -sin x, M(0,2) = cos x sin y, M(2,2) = cos x cos y,
  // M(1,0) = cos x sin z, M(1,1) = cos x cos z.
  float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  // |cos x| from the other column: atan2 keeps the pitch accurate near straight up or down, where asin is not.
  float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
  // cosX is never negative, so pitch stays within -90 to 90: angles (100, 0, 0) come back as the
  // equal rotation (80, 180, 180).
  float x = std::atan2(sinX, cosX);
  float y, z;
  // Only within about 0.06 degrees of looking straight up or down do yaw and roll become one turn.
  if (cosX > 1e-3f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll folds into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // Here only the combined turn is defined: pitch 90, yaw 30, roll 10 comes back as (90, 20, 0).
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
  glm::vec3 u = up;
  // An up nearly parallel to f would make the cross product vanish and its normalization yield
  // NaN, so another axis stands in: z when f is close to vertical, otherwise y.
  if (std::fabs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  // Left-handed basis: right = up x forward.
  glm::vec3 r = glm::normalize(glm::cross(u, f));
  glm::vec3 realUp = glm::cross(f, r);
  glm::mat3 basis(r, realUp, f);
  return glm::normalize(glm::quat_cast(basis));
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  if (!(fresh_ & kLocalToWorld)) {
    Transform* p = parent();
    localToWorld_ = p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
    fresh_ |= kLocalToWorld;
  }
  return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  if (!(fresh_ & kWorldToLocal)) {
    worldToLocal_ = glm::inverse(localToWorldMatrix());
    fresh_ |= kWorldToLocal;
  }
  return worldToLocal_;
}

glm::vec3 Transform::position() const {
  if (!(fresh_ & kPosition)) {
    Transform* p = parent();
    // The object's own rotation and scale don't move its origin, so the parent's matrix is enough.
    position_ = p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
    fresh_ |= kPosition;
  }
  return position_;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
  if (!(fresh_ & kRotation)) {
    Transform* p = parent();
    rotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
    fresh_ |= kRotation;
  }
  return rotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse must multiply from the left.
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
  if (!(fresh_ & kScale)) {
    Transform* p = parent();
    // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled parent
    // this only approximates the real world scale.
    lossyScale_ = p ? p->lossyScale() * localScale_ : localScale_;
    fresh_ |= kScale;
  }
  return lossyScale_;
}

// Bits are cleared before descending, and Changed() skips a child that has nothing kept. That is
// sound only while every world getter that uses a parent's value also leaves a bit set on that
// parent.
void Transform::MarkStale() {
  fresh_ = 0;
  for (const auto& child : owner_.children()) child->transform().Changed();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
  SceneObject* p = owner_.parentObject();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Read before reparenting, since afterwards these getters would answer relative to the new
  // parent.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  if (!owner_.Reparent(newParent ? &newParent->gameObject() : nullptr)) return;
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    // World scale 4 under a parent of scale 2 gives local scale 2; an axis where the parent's
    // scale is 0 keeps the old world scale instead of dividing by zero.
    glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    SetLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z));
  }
}

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = owner_.children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return &kids[index]->transform();
}

int Transform::GetSiblingIndex() const { return owner_.SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.MoveToSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.MoveToSiblingIndex(1 << 30); }

// An empty path returns this transform, and empty parts are skipped, so "a//b" equals "a/b". The
// first child with a matching name is taken without backtracking: if two children are called "a"
// and only the second holds "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& child : cur->owner_.children()) {
      if (child->name() == part) {
        next = &child->transform();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &other) return true;
  }
  return false;
}

// Holds the scene object's id rather than a pointer, so Get() looks the owner up again on each
// call and gives null when it isn't found.
Ref<Transform>::Ref(Transform* target) : id_(target ? target->gameObject().id() : ObjectId{}) {}

Transform* Ref<Transform>::Get() const {
  auto* owner = id_.IsNull() ? nullptr : static_cast<SceneObject*>(Object::Find(id_));
  return owner ? &owner->transform() : nullptr;
}

}  // namespace engine
