// Template names and authored fields of the physics components; fields go through the public setters.
#include "engine/physics/PhysicsComponents.h"

#include <type_traits>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// An authored field applied through a setter, e.g. Via(&BoxCollider::SetSize).
template <class C, class V>
auto Via(void (C::*set)(V)) {
  // The setter pointer is captured by value, so the reader stays valid after Via returns.
  return [set](C& c, const nlohmann::json& j) {
    // Setters may take a const reference such as const glm::vec3&; decay_t strips that to give a
    // local that JsonRead can fill.
    std::decay_t<V> value{};
    JsonRead(j, value);
    (c.*set)(value);
  };
}

auto FreezeAxis(int axis) {
  return [axis](RigidBody& b, const nlohmann::json& j) {
    bool on = false;
    JsonRead(j, on);
    // The three axis fields share one setter for all locks, so each starts from the current ones
    // and changes its own: with X locked, a true freezeRotationZ turns (true, false, false) into
    // (true, false, true).
    glm::bvec3 locks = b.freezeRotation();
    locks[axis] = on;
    b.SetFreezeRotation(locks);
  };
}

// A temporary cannot bind to this reference, so callers keep the builder in a variable and chain
// their own fields onto the result.
template <class T>
ComponentTypeBuilder<T>& ColliderFields(ComponentTypeBuilder<T>& builder) {
  return builder.Custom("center", Via(&Collider::SetCenter)).Custom("isTrigger", Via(&Collider::SetTrigger));
}

}  // namespace

void RegisterPhysicsComponents() {
  RegisterComponent<RigidBody>("RigidBody")
      .Custom("mass", Via(&RigidBody::SetMass))
      .Custom("isKinematic", Via(&RigidBody::SetKinematic))
      .Custom("useGravity", Via(&RigidBody::SetUseGravity))
      .Custom("interpolate", Via(&RigidBody::SetInterpolate))
      .Custom("freezeRotationX", FreezeAxis(0))
      .Custom("freezeRotationY", FreezeAxis(1))
      .Custom("freezeRotationZ", FreezeAxis(2));

  auto box = RegisterComponent<BoxCollider>("BoxCollider");
  // On a collider not yet registered with the physics world, SetSize only stores the value; on a
  // registered one it also queues a shape rebuild.
  ColliderFields(box).Custom("size", Via(&BoxCollider::SetSize));

  auto sphere = RegisterComponent<SphereCollider>("SphereCollider");
  ColliderFields(sphere).Custom("radius", Via(&SphereCollider::SetRadius));

  auto capsule = RegisterComponent<CapsuleCollider>("CapsuleCollider");
  ColliderFields(capsule)
      .Custom("radius", Via(&CapsuleCollider::SetRadius))
      .Custom("height", Via(&CapsuleCollider::SetHeight))
      .Custom("direction", [](CapsuleCollider& c, const nlohmann::json& j) {
        using D = CapsuleCollider::Direction;
        // Via does not fit here, as the text has to be mapped to an enum value first.
        c.SetDirection(JsonReadEnum<D>(j, {{"X", D::X}, {"Y", D::Y}, {"Z", D::Z}}));
      });
}

}  // namespace engine
