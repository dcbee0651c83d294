// A person waiting in a room: freed by the firefighter, follows in a line, and is delivered at the ambulance.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/CoinProxy.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

class Human : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;  // whom the person follows
  float speed = 4.5f;
  engine::Animator* anim = nullptr;
  bool isWalk = false;
  bool isFollw = false;
  glm::vec3 targetPos{0.0f};
  glm::vec3 velocity{0.0f};
  float smoothTime = 0.1f;
  int32_t id = 0;
  int32_t targetId = 0;
  bool isSaved = false;

  // Where people step out of their room, and the corridor line of the upper floors.
  static constexpr float RoomExitZ = -17.5f;
  static constexpr float CorridorZ = -16.5f;
  static constexpr float UpperFloorY = 3.5f;
  static constexpr float BuildingFrontZ = -14.5f;  // people beyond it are inside the building
  static constexpr float FollowGap = 1.0f;
  static constexpr int32_t DeliveryGold = 100;
  static constexpr float CountDelay = 1.0f;
  // A delivery's pay flies from the person in this many coins, and all of them land within CountDelay.
  static constexpr int kDeliveryCoins = 5;
  static constexpr CoinPace kDeliveryPace{0.55f, 0.4f, 0.05f};
  // Height over the feet the pay leaves from, world units.
  static constexpr float kPayHeight = 1.0f;
  static inline const glm::vec3 SafeSpot{2.064f, 0.0f, -5.586f};

  static void Register();

  void Awake() override;
  // Takes its room's id and its index in the room; a person already freed is hidden.
  void SetId(int32_t targetId, int32_t id);
  void SetTarget(engine::Transform* target);
  void SetWalk(bool isWalk);
  // One tick of following.
  void OnUpdate();
  // Freed: persisted, steps out of the room and starts to follow.
  void OnSave(const glm::vec3& pos);
  // Paused following and a straight walk to `pos` (elevator moves).
  void MoveToTarget(const glm::vec3& pos, float time);
  void SetTargetPos();
  // The delivery walk at the ambulance at `pos`.
  void SaveComplete(const glm::vec3& pos);
  // Forgets that the person was freed (after a won level).
  void Reset();
  std::string SaveKey() const;

 private:
  // The delivery as one routine on the routine host: a turn and a walk to `dest`, paid there, counted
  // a second later (even if the person is gone by then), then off to the safe spot.
  static engine::Routine Deliver(engine::Ref<Human> self, glm::vec3 dest);
  // Paid at the end of the delivery walk.
  void Arrive();
  void AdvanceTurn(float dt);

  glm::quat turnFrom{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat turnTo{1.0f, 0.0f, 0.0f, 0.0f};
  float turnElapsed = 0.0f;
  bool turning = false;
};
