// The daily sign-in: seven days, claimed, claimable or locked; a claim's gold flies to the window's
// gold counter, which counts up as the coins land.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tween.h"
#include "game/core/MsgArgs.h"
#include "game/gameplay/CoinProxy.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/SignItemView.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine
class AnimText;

class SignWindow : public BaseWindowWrapper<SignWindow> {
 public:
  std::vector<std::unique_ptr<SignItemView>> signProxyList;
  engine::Transform* transListParent = nullptr;
  engine::Button* btnClose = nullptr;
  AnimText* txtGold = nullptr;
  engine::Image* imgCoin = nullptr;

  static constexpr const char* kDayPrefab = "SignDay";
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 290.0f;
  static constexpr float kCellHeight = 400.0f;
  // Coins flown for one claim, at most.
  static constexpr int kMinCoins = 5;
  static constexpr int kMaxCoins = 12;
  // They land one after another, so the counter counts up coin by coin.
  static constexpr CoinPace kCoinPace{0.9f, 1.0f, 0.07f};

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override { ready_ = true; }
  void OnPreClose() override { ready_ = false; }
  // Grown in and not closing: claims are taken (a tap during the open animation is not).
  bool ready() const { return ready_; }
  void InitMsg() override;
  void ClearMsg() override;

  void RefreshList();
  void OnSignDayChange(const MsgArgs& objs);
  void OnCloseClick();
  // Coins from the screen pixel `from` to the gold counter; the counter counts to the gold on landing.
  void FlyCoins(const glm::vec3& from, int32_t amount);
  int coinsInFlight() const { return coinsInFlight_; }

 private:
  int coinsInFlight_ = 0;
  engine::Tween coinPulse_;
  bool ready_ = false;
};
