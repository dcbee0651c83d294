// Registers the physics component types that templates may name, with their authored fields.
#pragma once

namespace engine {

// RigidBody (mass, isKinematic, useGravity, freezeRotationX/Y/Z), BoxCollider (center, size,
// isTrigger), SphereCollider (center, radius, isTrigger), CapsuleCollider (center, radius,
// height, direction "X" / "Y" / "Z", isTrigger).
void RegisterPhysicsComponents();

}  // namespace engine
