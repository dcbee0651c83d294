// The window of a won level: what the level paid, counted up, a burst of confetti with a cheer, and the
// next button that starts the next level.
#pragma once

#include <vector>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class ParticleEffect;
class Text;
}  // namespace engine
class AnimText;

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
 public:
  engine::Button* btnNext = nullptr;
  AnimText* txtGold = nullptr;
  engine::Text* txtTitle = nullptr;
  std::vector<engine::ParticleEffect*> confetti;
  // Seconds the level's pay takes to count up.
  static constexpr float kCountTime = 1.2f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Back to the start spot, the next level built, this window closed, the counter at 0, the start reported.
  void OnBtnNextClick();
};
