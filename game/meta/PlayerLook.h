// Dresses the firefighter in the look of the shop's item in use: at start-up and whenever the item in
// use changes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
struct ItemLook;

class PlayerLook : public Singleton<PlayerLook> {
 public:
  // Applies the item in use to the player's figure, then follows UseItemChange.
  void Init();
  void Clear();
  void OnUseItemChange(const MsgArgs& arguments);
  // Puts `look` on the figure under `character` (the player's "Character"); parts it lacks are skipped.
  void Apply(engine::Transform* character, const ItemLook& look);
  int32_t appliedItem() const { return applied_; }

 private:
  friend class Singleton<PlayerLook>;
  Subscriptions messages_;
  PlayerLook() = default;
  int32_t applied_ = -1;
  // The authored scale of each tank part seen.
  glm::vec3 AuthoredScale(engine::Transform& part);
  std::vector<std::pair<engine::Ref<engine::SceneObject>, glm::vec3>> authored_;
};
