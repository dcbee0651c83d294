// The window of play: gold, water gauge, saved-people counter, reward panel, the stations' upgrade
// panels and the full-screen touch surface that steers the firefighter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/MsgArgs.h"
#include "game/economy/ShownGold.h"
#include "game/gameplay/AreaType.h"
#include "game/gameplay/CoinProxy.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/RewardItemType.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/DataItemView.h"
#include "game/ui/GoalPointer.h"
#include "game/ui/MoveHint.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/TouchJoystick.h"

namespace engine {
class Animator;
class Button;
class Image;
class PointerTrigger;
class Text;
class Transform;
class UIRect;
}  // namespace engine
class BaseDataInfo;

class MainWindow : public BaseWindowWrapper<MainWindow> {
 public:
  engine::PointerTrigger* imgCtrl = nullptr;
  engine::Image* imgWaterFill = nullptr;
  engine::Text* txtHumanNumber = nullptr;
  engine::Text* txtGold = nullptr;
  engine::SceneObject* goReward = nullptr;
  engine::Image* imgRewardIcon = nullptr;
  engine::Text* txtRewardTitle = nullptr;
  engine::Button* btnReward = nullptr;
  std::vector<std::unique_ptr<DataItemView>> itemViewList;
  engine::Transform* itemViewRoot = nullptr;
  engine::UIRect* transListParent = nullptr;
  engine::UIRect* singleBtnRoot = nullptr;
  std::unique_ptr<DataItemView> singleItemView;
  engine::Image* imgCoin = nullptr;
  engine::Image* imgRed = nullptr;
  engine::Button* btnCloseMul = nullptr;
  engine::Button* btnCloseSingle = nullptr;

  // Window hooks.
  void InitCtrl() override;
  void OnPreOpen() override {}
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Called by the stations, the water tank, the level and the pick-ups.
  void ShowLevelUpButton(AreaType type);
  void CloseLevelUpButton();
  // A station's panel is up (shown, or opening) and not on its way out.
  bool IsLevelUpShown() const;
  void ShowReward(RewardItemType itemType);
  void ChangeWaterFill(float progress);
  void ShowRed(bool isShow);
  void OnHumanNumberChange();
  // `count` coins from the screen pixel `position` (y up) to the gold icon.
  void CreateCoinEffect(const glm::vec3& position, int count);
  // A gain seen arriving: "+gold" rises at the screen pixel `from` and `coins` coins fly from there to
  // the gold icon at `pace`; the counter takes each coin's share of the gold as it lands and pulses.
  // `credited`: the save holds the gold already (else hand the returned flight to ShownGold's Credit
  // when it does). `over` draws them above another window (the one whose button paid).
  ShownGold::Handle FlyGold(const glm::vec3& from, int32_t gold, int coins, bool credited, const CoinPace& pace = {},
                            engine::Transform* over = nullptr);
  void RefreshView();
  void RefreshList(const std::vector<BaseDataInfo*>& list, int length);
  // The one offer of a station that has one, with its title, on the single panel.
  void ShowSingleOffer(AreaType station);

  // Handlers.
  void OnPointerDown(const engine::PointerEventData& data);
  void OnDrag(const engine::PointerEventData& data);
  void OnPointerUp(const engine::PointerEventData& data);
  void OnGoldChange(const MsgArgs& arguments);
  void OnDataChange(const MsgArgs& arguments);
  void OnBtnRewardClick();
  void OnBtnViewClose();

  // The gold icon grows and settles as a coin lands on it.
  void PulseCoinIcon();
  // Seconds between the reward press and its gold: the coins' burst and flight.
  static constexpr float kRewardDelay = 1.5f;
  static constexpr int kRewardGold = Reward::Gold;
  static constexpr int kRewardCoins = 10;
  static constexpr float kPanelTime = 0.3f;

  TouchJoystick& joystick() { return joystick_; }
  MoveHint& moveHint() { return hint_; }
  const GoalPointer& goalPointer() const { return pointer_; }
  const SaveNotice& saveNotice() const { return saveNotice_; }
  void Update() override;
  // Whether another window is open over this one (the sign-in, the shop, a welcome back, ...).
  static bool WindowOver();

 private:
  void ShowPanel(engine::Transform* root);
  void HidePanel(engine::Transform* root);
  void SetGoldText();
  // The floating stick is drawn only while a drag walks the firefighter on the ground.
  static bool StickSteers();

  engine::Text* singleTitle_ = nullptr;
  engine::Animator* listAnimator_ = nullptr;
  engine::Animator* singleAnimator_ = nullptr;
  engine::Tween listClose_, singleClose_, coinPulse_;
  TouchJoystick joystick_;
  MoveHint hint_;
  GoalPointer pointer_;
  // The station whose panel is open; -1 with none.
  int32_t openStation_ = -1;
  SaveNotice saveNotice_;
  float hintClock_ = 0.0f;
  int32_t goldShown_ = -1;
};
