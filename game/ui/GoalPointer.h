// The goal pointer: an arrow on the ground in front of the firefighter toward the next thing to do, or at
// the screen's edge, pointing out, when that lies out of sight. What it points at is the goal picker's
// choice; this reads the level for it and draws.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/gameplay/AreaType.h"
#include "game/gameplay/GoalPicker.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class GoalPointer {
 public:
  // How far ahead of the firefighter's feet the ground arrow stands (world units).
  static constexpr float kAhead = 1.3f;
  // This near the place it points at, the arrow has nothing left to say (world units).
  static constexpr float kArrived = 0.7f;
  // How far in from the screen's sides, top and bottom the edge arrow stays (shares of the screen).
  static constexpr float kEdgeSide = 0.1f;
  static constexpr float kEdgeTop = 0.17f;
  static constexpr float kEdgeBottom = 0.1f;

  void Bind(engine::Transform* arrow);
  // Looks at the level, picks the goal and places the arrow; `covered` hides it (a panel or a window is up).
  void Update(float dt, float unscaledTime, bool covered);
  // A station's panel was closed: an upgrade it had for sale was turned down, until another comes up.
  void Declined(AreaType station);
  const Goal& goal() const { return goal_; }
  const GoalSituation& situation() const { return situation_; }
  bool shown() const;
  // Shown at the screen's edge rather than on the ground.
  bool atEdge() const { return atEdge_; }

 private:
  void Look();
  void ReadPads();
  void Draw(float unscaledTime);

  engine::Transform* arrow_ = nullptr;
  GoalSituation situation_;
  Goal goal_;
  engine::Ref<engine::SceneObject> padsOf_;  // the scenery the pads were read from
  glm::vec3 lastPos_{0.0f};
  bool havePos_ = false;
  std::array<bool, 4> declined_{};
  std::array<bool, 4> wasAffordable_{};
  bool atEdge_ = false;
};
