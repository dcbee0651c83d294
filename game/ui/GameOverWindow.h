// The window of a won level: what the level paid, counted up, a burst of confetti with a cheer, and the
// next button that starts the next level.
#pragma once

#include <cstdint>
#include <vector>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine
class AnimText;

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
 public:
  engine::Button* btnNext = nullptr;
  AnimText* txtGold = nullptr;
  engine::Text* txtTitle = nullptr;
  engine::Image* imgCoin = nullptr;
  std::vector<engine::ParticleEffect*> confetti;
  // Seconds the level's pay takes to count up.
  static constexpr float kCountTime = 1.2f;
  // Canvas units between the coin and the pay's text.
  static constexpr float kPayGap = 28.0f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // The coin and the pay ("+709") side by side, the pair centred, measured on the pay as it will end.
  void LayOutPay(int32_t pay);
  // Back to the start spot, the next level built, this window closed, the counter at 0, the start reported.
  void OnBtnNextClick();
};
