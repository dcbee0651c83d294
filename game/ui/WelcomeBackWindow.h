// The first thing a player back from a break sees: what the watering car earned meanwhile, and the
// button that collects it. The gold stays owed in the save until that button is pressed, so a game
// stopped with this window open shows it again at the next start.
#pragma once

#include <cstdint>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
}  // namespace engine
class AnimText;

class WelcomeBackWindow : public BaseWindowWrapper<WelcomeBackWindow> {
 public:
  engine::Button* btnCollect = nullptr;
  AnimText* txtGold = nullptr;
  // Seconds the amount takes to count up as the window opens.
  static constexpr float kCountTime = 0.8f;
  // Coins that fly from the button to the gold counter on collecting.
  static constexpr int kCollectCoins = 8;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // The owed gold goes into the save and flies onto the counter, and the window closes.
  void OnCollectClick();
};
