// What gameplay tells the main window (saved counter, pick-up offer, coins, water gauge). The last gauge
// values are kept here so the window shows them when it opens; every call reaches the window only while
// it is open, so play runs the same with or without it.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "game/economy/ShownGold.h"
#include "game/gameplay/AreaType.h"
#include "game/gameplay/CoinProxy.h"
#include "game/gameplay/RewardItemType.h"

// The water gauge as gameplay last set it.
struct WaterGauge {
  float waterFill = 1.0f;
  bool red = false;
};

class MainWindowHooks {
 public:
  using Gauge = WaterGauge;

  static bool IsOpen();
  static void OnHumanNumberChange();
  static void ShowReward(RewardItemType type);
  // `pos` in screen pixels; `count` coins fly to the gold counter.
  static void CreateCoinEffect(const glm::vec3& pos, int count);
  // `gold` won at the screen pixel `pos`, shown flying to the counter in `coins` coins (MainWindow::FlyGold);
  // a null flight while the window is closed.
  static ShownGold::Handle FlyGold(const glm::vec3& pos, int32_t gold, int coins, bool credited, const CoinPace& pace = {});
  // Where the world point `world` shows on screen, in pixels (y up), kept inside the screen: a gain
  // behind the camera or beyond an edge seems to come from that edge.
  static glm::vec3 ScreenPointOf(const glm::vec3& world);
  static void ChangeWaterFill(float progress);
  static void ShowRed(bool isShow);
  // The upgrade offer of the zone the firefighter stands in, and closing it (which sends the camera back).
  static void ShowLevelUpButton(AreaType type);
  static void CloseLevelUpButton();
  // Whether a station's panel is up on the open main window.
  static bool IsLevelUpShown();

  // Where the play screen's counters and buttons stand over the scene, in screen pixels; none while the
  // window is closed.
  static std::vector<engine::Rect> HudRects();

  static const Gauge& gauge() { return gauge_; }
  // Coins sent flying since start-up (fires, pick-ups, deliveries, income), shown or not.
  static int64_t coinsSent() { return coinsSent_; }

 private:
  static Gauge gauge_;
  static int64_t coinsSent_;
};
