// Scene pieces shared by the physics tests: ground, a walking capsule player, trigger zones, cubes.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace physics_test {

// Every trigger callback its object hears, with the other collider's tag.
class TriggerLog : public engine::Component {
 public:
  struct Entry {
    bool enter;
    std::string otherTag;
  };
  void OnTriggerEnter(engine::Collider& other) override { entries.push_back({true, other.gameObject().tag()}); }
  void OnTriggerExit(engine::Collider& other) override { entries.push_back({false, other.gameObject().tag()}); }
  int Count(bool enter) const {
    int n = 0;
    for (const auto& e : entries) n += e.enter == enter;
    return n;
  }
  std::vector<Entry> entries;
};

// Drives its body at a set ground velocity every fixed step; gravity keeps the vertical part.
class Walker : public engine::Component {
 public:
  void FixedUpdate() override {
    auto* body = gameObject().GetComponent<engine::RigidBody>();
    body->SetVelocity({velocity.x, body->velocity().y, velocity.z});
  }
  glm::vec3 velocity{0.0f};
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::RegisterPhysicsComponents();
    engine::Layers::Register(8, "Obstacle");
    engine::PhysicsWorld::Get().SetGravity({0.0f, -9.81f, 0.0f});
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  static void RunFor(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) engine::Engine::Get().RunFrame(kStep);
  }

  static engine::SceneObject* Cube(const std::string& name, glm::vec3 pos, glm::vec3 size,
                                   const std::string& layer = "Default") {
    auto* o = engine::SceneObject::Create(name);
    o->SetLayer(engine::Layers::NameToLayer(layer));
    o->transform().SetPosition(pos);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }

  // A wide floor whose top is y = 0.
  static engine::SceneObject* Ground() { return Cube("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

  // A capsule figure 1.6 tall, feet at its origin, that cannot tip over, walking at `velocity`.
  static engine::SceneObject* Player(glm::vec3 pos, glm::vec3 velocity) {
    auto* o = engine::SceneObject::Create("Player");
    o->SetTag("Player");
    o->transform().SetPosition(pos);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1.6f);
    capsule->SetCenter({0.0f, 0.8f, 0.0f});
    o->AddComponent<engine::RigidBody>()->SetFreezeRotation(glm::bvec3(true));
    o->AddComponent<Walker>()->velocity = velocity;
    o->AddComponent<TriggerLog>();
    return o;
  }

  static engine::SceneObject* Zone(glm::vec3 pos, glm::vec3 size, const std::string& tag = "Zone") {
    auto* o = Cube("Zone", pos, size);
    o->SetTag(tag);
    o->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    o->AddComponent<TriggerLog>();
    return o;
  }

  static TriggerLog& LogOf(engine::SceneObject* o) { return *o->GetComponent<TriggerLog>(); }
};

}  // namespace physics_test
