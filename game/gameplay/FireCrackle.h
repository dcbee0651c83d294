// The crackle of the burning fire nearest the firefighter: louder as the firefighter comes nearer, gone
// beyond earshot and once the fire is out. A fire on another floor is not heard (the floor between
// muffles it).
#pragma once

#include <glm/glm.hpp>

class FireCrackle {
 public:
  // World units: full volume this close, silent this far.
  static constexpr float kNear = 1.5f;
  static constexpr float kReach = 5.0f;
  // Heights further apart than this are different floors.
  static constexpr float kFloorApart = 1.5f;

  // The crackle's volume (0..1) at `distance` from a burning fire.
  static float Volume(float distance);
  // Sets the crackle loop for the firefighter standing at `at` among the level's fires.
  static void Update(const glm::vec3& at);
  static void Stop();
};
