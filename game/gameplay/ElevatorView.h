// The elevator in front of the building: the riding platform, the ladders per elevator level and
// the smoke burst shown when a new ladder goes up.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class SceneObject;
class Transform;
}  // namespace engine

class ElevatorView : public engine::Component {
 public:
  static void Register();

  // World heights of the platform for floors 1 to 3; any other floor rides to floor 1.
  static float PlaneHeight(int floor);

  engine::Ref<engine::SceneObject> plane;
  engine::Ref<engine::SceneObject> goCheck;
  // The point on the platform the firefighter walks to (the hidden check marker).
  engine::Ref<engine::SceneObject> planePos;
  // Ladder i is the one shown for elevator level i + 1.
  std::vector<engine::Ref<engine::SceneObject>> ladders;
  // The followers' standing places on the platform.
  std::vector<engine::Ref<engine::SceneObject>> posList;
  std::shared_ptr<engine::Material> normal;
  std::shared_ptr<engine::Material> transparent;
  engine::Ref<engine::SceneObject> goSmoke;

  void Awake() override;

  glm::vec3 GetPlanePos() const;
  // Rides the platform to `index`'s height over `time` seconds, at an even pace.
  void ChangeFloor(int index, float time);
  // `floor` is the elevator upgrade level: shows only the ladder of that level.
  void SetFloorView(int floor);
  void ChangeColor(bool isTrans);
  void ShowSmoke(int floor);
};
