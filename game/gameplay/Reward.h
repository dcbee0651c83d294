// A pick-up of a level: walking into it offers its bonus on the main window, once per level.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/gameplay/RewardItemType.h"

class Reward : public engine::Component {
 public:
  bool isComplete = false;
  // Authored as "itemType" ("type" names the component in a template); code never changes it.
  RewardItemType type = RewardItemType::Diamond;
  int32_t id = 0;
  // What a pick-up pays.
  static constexpr int32_t Gold = 100;

  static void Register();

  // Takes the id within the level and hides the pick-up if it was already taken on this level.
  void SetId(int32_t id);
  // Forgets that the pick-up was taken (after a won level); nothing visible changes.
  void Reset();

  void OnTriggerEnter(engine::Collider& other) override;
};
