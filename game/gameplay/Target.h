// A room of a level: its door, its fire and its people, and the rescue that starts when the fire is out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}  // namespace engine

class FireProxy;
class Human;

class Target : public engine::Component {
 public:
  engine::Transform* door = nullptr;  // "Door/polySurface10"
  FireProxy* fire = nullptr;          // the FireProxy at child "Fire"
  std::vector<Human*> humanList;      // the room's people, in hierarchy order
  bool isComplete = false;            // door open and the first rescue attempt over
  bool isHumanSaved = false;          // everyone of the room taken along
  int32_t id = 0;

  static constexpr float JoinInterval = 0.1f;

  static void Register();

  void Awake() override;
  // Takes the id within the level, gives the people theirs and restores the door from the save.
  void SetId(int32_t id);
  void OpenDoor();
  // The room's fire is out: starts the rescue on the routine host.
  void OnFireClose();
  engine::Routine SaveMan();
  // Forgets the room's progress (after a won level); nothing visible changes.
  void Reset();

  void OnTriggerEnter(engine::Collider& other) override;
};
