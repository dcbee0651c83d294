// What gameplay tells the main window (saved counter, pick-up offer, coins, water gauge). Every call does
// nothing while the main window is not open, so play runs the same with or without it.
#pragma once

#include <glm/glm.hpp>

#include "game/gameplay/RewardItemType.h"

class MainWindowHooks {
 public:
  static bool IsOpen();
  static void OnHumanNumberChange();
  static void ShowReward(RewardItemType type);
  // `pos` in screen pixels; `count` coins fly to the gold counter.
  static void CreateCoinEffect(const glm::vec3& pos, int count);
  static void ChangeWaterFill(float progress);
  static void ShowRed(bool isShow);
};
