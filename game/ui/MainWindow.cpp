// The main window: its controls, the stations' panels, the reward and the coins.
#include "game/ui/MainWindow.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/core/EnumNames.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/OwedGold.h"
#include "game/economy/UpgradeKind.h"
#include "game/gameplay/CoinProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/GainLabel.h"
#include "game/ui/WindowMgr.h"

// Runs the screen of play: it passes touches on, opens and closes the upgrade panels, and lets
// gold arrive coin by coin. InitCtrl finds the controls that the other methods test for null
// before use, and InitMsg and ClearMsg attach and detach the input. Each touch goes out as a
// message first and then to the stick. The gold counter follows ShownGold, which the coins started
// by FlyGold raise as they land. The open station is remembered between ShowLevelUpButton and
// CloseLevelUpButton, and Update keeps the pointer and hints away while it is set.
void MainWindow::InitCtrl() {
  engine::SceneObject* go = &gameObject();
  imgCtrl = Util::GetChildControl<engine::PointerTrigger>(go, "imgCtrl");
  imgWaterFill = Util::GetChildControl<engine::Image>(go, "Root/imgWaterFillBg/imgWaterFill");
  txtHumanNumber = Util::GetChildControl<engine::Text>(go, "Root/imgHumanBg/txtHuman");
  txtGold = Util::GetChildControl<engine::Text>(go, "Root/Gold/txtGold");
  goReward = Util::GetChildControl<engine::SceneObject>(go, "Root/Reward");
  imgRewardIcon = Util::GetChildControl<engine::Image>(goReward, "imgIcon");
  txtRewardTitle = Util::GetChildControl<engine::Text>(goReward, "txtRewardTitle");
  btnReward = Util::GetChildControl<engine::Button>(goReward, "btnReward");
  itemViewRoot = Util::GetChildControl<engine::Transform>(go, "Root/BtnLevelUpPanel");
  transListParent = Util::GetChildControl<engine::UIRect>(go, "Root/BtnLevelUpPanel/petUpgrade");
  singleBtnRoot = Util::GetChildControl<engine::UIRect>(go, "Root/SingleBtn");
  if (auto* single = Util::GetChildControl<engine::SceneObject>(go, "Root/SingleBtn/petUpgrade")) {
    singleItemView = std::make_unique<DataItemView>(single);
  }
  imgCoin = Util::GetChildControl<engine::Image>(go, "Root/Gold/imgCoin");
  imgRed = Util::GetChildControl<engine::Image>(go, "Root/imgWaterFillBg/hon");
  btnCloseMul = Util::GetChildControl<engine::Button>(go, "Root/BtnLevelUpPanel/btnClose");
  btnCloseSingle = Util::GetChildControl<engine::Button>(go, "Root/SingleBtn/btnClose");

  // A window template missing a control still opens; the log names what is missing.
  const std::pair<const void*, const char*> required[] = {
      {imgCtrl, "imgCtrl"}, {imgWaterFill, "Root/imgWaterFillBg/imgWaterFill"}, {txtHumanNumber, "Root/imgHumanBg/txtHuman"},
      {txtGold, "Root/Gold/txtGold"}, {goReward, "Root/Reward"}, {btnReward, "Root/Reward/btnReward"},
      {itemViewRoot, "Root/BtnLevelUpPanel"}, {transListParent, "Root/BtnLevelUpPanel/petUpgrade"},
      {singleBtnRoot, "Root/SingleBtn"}, {singleItemView.get(), "Root/SingleBtn/petUpgrade"},
      {imgCoin, "Root/Gold/imgCoin"}, {imgRed, "Root/imgWaterFillBg/hon"}};
  for (const auto& [control, path] : required) {
    if (control == nullptr) engine::Log::Error(std::string("MainWindow: the template has no '") + path + "'");
  }

  if (itemViewRoot != nullptr) {
    // The animator is fetched once here and may be null; ShowPanel and HidePanel then work by
    // scale and activation alone.
    listAnimator_ = itemViewRoot->gameObject().GetComponent<engine::Animator>();
    itemViewRoot->gameObject().SetActive(false);
  }
  if (singleBtnRoot != nullptr) {
    singleAnimator_ = singleBtnRoot->gameObject().GetComponent<engine::Animator>();
    singleBtnRoot->gameObject().SetActive(false);
  }
  if (goReward != nullptr) goReward->SetActive(false);
  if (imgRed != nullptr) imgRed->gameObject().SetActive(false);

  singleTitle_ = Util::GetChildControl<engine::Text>(go, "Root/SingleBtn/Title");
  joystick_.Bind(Util::GetChildControl<engine::SceneObject>(go, "Joystick"),
                 Util::GetChildControl<engine::Transform>(go, "Joystick/Knob"));
  hint_.Bind(Util::GetChildControl<engine::SceneObject>(go, "Root/Hint"),
             Util::GetChildControl<engine::Transform>(go, "Root/Hint/Hand"),
             Util::GetChildControl<engine::Transform>(go, "Root/Hint/Ring/Knob"),
             Util::GetChildControl<engine::Transform>(go, "Root/Hint/Arrow"),
             Util::GetChildControl<engine::Text>(go, "Root/Hint/Label/Text"));
  pointer_.Bind(Util::GetChildControl<engine::Transform>(go, "GoalPointer"));
  saveNotice_.Bind(Util::GetChildControl<engine::Text>(go, "Root/txtNotSaved"));
}

void MainWindow::SetGoldText() {
  // The gold still flying to the counter is not on it yet.
  goldShown_ = ShownGold::Instance().Value();
  if (txtGold != nullptr) txtGold->SetText(std::to_string(goldShown_));
}

void MainWindow::OnOpen() {
  SetGoldText();
  OnHumanNumberChange();
  // The tank as play last left it, also when it changed while the window was closed.
  ChangeWaterFill(MainWindowHooks::gauge().waterFill);
  ShowRed(MainWindowHooks::gauge().red);
  hint_.Refresh();
}

// Every pointer listener and button click added here is taken off again by hand in ClearMsg, with
// the same handler. A new one needs a line in both, or it would be added again at the next
// InitMsg.
void MainWindow::InitMsg() {
  Util::AddListener(imgCtrl, engine::PointerEventType::Down, engine::PointerAction(this, &MainWindow::OnPointerDown));
  Util::AddListener(imgCtrl, engine::PointerEventType::Drag, engine::PointerAction(this, &MainWindow::OnDrag));
  Util::AddListener(imgCtrl, engine::PointerEventType::Up, engine::PointerAction(this, &MainWindow::OnPointerUp));
  messages.Add(SendType::GoldChange, BroadcastCallBack::Bind(this, &MainWindow::OnGoldChange));
  messages.Add(SendType::DataChange, BroadcastCallBack::Bind(this, &MainWindow::OnDataChange));
  if (btnReward != nullptr) btnReward->onClick.Add(this, &MainWindow::OnBtnRewardClick);
  if (btnCloseMul != nullptr) btnCloseMul->onClick.Add(this, &MainWindow::OnBtnViewClose);
  if (btnCloseSingle != nullptr) btnCloseSingle->onClick.Add(this, &MainWindow::OnBtnViewClose);
}

void MainWindow::ClearMsg() {
  Util::RemoveListener(imgCtrl, engine::PointerEventType::Down, engine::PointerAction(this, &MainWindow::OnPointerDown));
  Util::RemoveListener(imgCtrl, engine::PointerEventType::Drag, engine::PointerAction(this, &MainWindow::OnDrag));
  Util::RemoveListener(imgCtrl, engine::PointerEventType::Up, engine::PointerAction(this, &MainWindow::OnPointerUp));
  if (btnReward != nullptr) btnReward->onClick.Remove(this, &MainWindow::OnBtnRewardClick);
  if (btnCloseMul != nullptr) btnCloseMul->onClick.Remove(this, &MainWindow::OnBtnViewClose);
  if (btnCloseSingle != nullptr) btnCloseSingle->onClick.Remove(this, &MainWindow::OnBtnViewClose);
  // The Up listener is gone by now, so a finger still on the screen could no longer release the
  // stick through OnPointerUp.
  joystick_.Up();
}

void MainWindow::ShowPanel(engine::Transform* root) {
  if (root == nullptr) return;
  engine::Tween& closing = root == itemViewRoot ? listClose_ : singleClose_;
  engine::Animator* animator = root == itemViewRoot ? listAnimator_ : singleAnimator_;
  // A panel still shrinking from a close opens again instead of vanishing under the new open.
  closing.Kill(false);
  // HidePanel shrinks the panel to zero scale, so without this reset a panel once closed would
  // become active again but have no size.
  root->SetLocalScale(glm::vec3(1.0f));
  root->gameObject().SetActive(true);
  hint_.Hide();  // a panel is no place for the drag hint
  if (animator != nullptr) {
    // HidePanel switched the animator off, so it is enabled again before the clip is played.
    animator->SetEnabled(true);
    animator->Play("Open");
  }
}

// Shrinks the panel over kPanelTime and deactivates it only when the tween ends. It may be called
// on a panel that is not open, as CloseLevelUpButton does; the zero scale this leaves is undone by
// ShowPanel.
void MainWindow::HidePanel(engine::Transform* root) {
  if (root == nullptr) return;
  engine::Tween& closing = root == itemViewRoot ? listClose_ : singleClose_;
  engine::Animator* animator = root == itemViewRoot ? listAnimator_ : singleAnimator_;
  // Switched off before the tween starts, so that the "Open" clip and the tween do not both drive
  // the panel.
  if (animator != nullptr) animator->SetEnabled(false);
  closing.Kill(false);
  // The tween may end after the object is gone, so the callback holds a Ref and tests it instead
  // of keeping the raw pointer.
  engine::Ref<engine::SceneObject> go(&root->gameObject());
  closing = engine::DOScale(*root, glm::vec3(0.0f), kPanelTime).OnComplete([go] {
    if (engine::SceneObject* o = go.Get()) o->SetActive(false);
  });
}

void MainWindow::ShowLevelUpButton(AreaType type) {
  // The ambulance opens no panel here. Recording it as open would make Update treat the view as
  // covered and hide the hints with nothing on screen to close.
  if (type != AreaType::Ambulance) openStation_ = static_cast<int32_t>(type);
  switch (type) {
    case AreaType::FireEngine: {
      const std::vector<BaseDataInfo*> offers = UpgradeRecordsAt(type);
      RefreshList(offers, static_cast<int>(offers.size()));
      ShowPanel(itemViewRoot);
      break;
    }
    case AreaType::Ambulance:
      return;
    case AreaType::Elevator:
      ShowSingleOffer(type);
      ShowPanel(singleBtnRoot ? &singleBtnRoot->transform() : nullptr);
      return;
    case AreaType::WateringCar:
      ShowSingleOffer(type);
      // What is hidden here comes back in CloseLevelUpButton, which turns it on again whichever
      // station was open.
      LevelMgr::Instance().ShowForSale(false);
      ShowPanel(singleBtnRoot ? &singleBtnRoot->transform() : nullptr);
      break;
    default:
      return;
  }
  // The fire engine and the watering car are shown up close; the elevator stays in view as it is.
  PlayerMgr::Instance().ShowLevelUpBtn(true, kPanelTime);
}

// Takes the first entry of kUpgradeKinds for the station and ignores later ones, so the order of
// that table matters if a station has several. A station without an entry leaves the panel's old
// content, and a kind without a title leaves the old title.
void MainWindow::ShowSingleOffer(AreaType station) {
  for (const UpgradeKind& kind : kUpgradeKinds) {
    if (kind.station != station) continue;
    if (singleItemView) singleItemView->SetData(UpgradeRecordOf(kind.type));
    if (singleTitle_ != nullptr && kind.title != nullptr) singleTitle_->SetText(kind.title);
    return;
  }
}

void MainWindow::CloseLevelUpButton() {
  // The pointer is told which station was turned down, so this must run before openStation_ is
  // reset. The test keeps -1, meaning no open panel, from being cast to an AreaType.
  if (openStation_ >= 0) pointer_.Declined(static_cast<AreaType>(openStation_));
  openStation_ = -1;
  // Both panels are hidden without asking which one was open; a missing root is skipped inside
  // HidePanel.
  HidePanel(itemViewRoot);
  HidePanel(singleBtnRoot ? &singleBtnRoot->transform() : nullptr);
  PlayerMgr::Instance().ShowLevelUpBtn(false, kPanelTime);
  LevelMgr::Instance().ShowForSale(true);
  hint_.Refresh();
}

bool MainWindow::IsLevelUpShown() const {
  const auto shown = [](const engine::Transform* root, const engine::Tween& closing) {
    // A closing panel stays active until its tween ends, so activeSelf alone would still report it
    // as shown for up to 0.3 seconds after the close.
    return root != nullptr && root->gameObject().activeSelf() && !closing.IsActive();
  };
  return shown(itemViewRoot, listClose_) || shown(singleBtnRoot ? &singleBtnRoot->transform() : nullptr, singleClose_);
}

// Views are created on demand and kept for reuse, view i belonging to child i of the list's
// parent. With three views already made, a call with two records refills views 0 and 1 and clears
// view 2.
void MainWindow::RefreshList(const std::vector<BaseDataInfo*>& list, int length) {
  for (int i = 0; i < length && i < int(list.size()); ++i) {
    if (i >= int(itemViewList.size())) {
      engine::Transform* child = transListParent ? transListParent->transform().GetChild(i) : nullptr;
      if (child == nullptr) {
        engine::Log::Error("MainWindow: the upgrade list has no entry " + std::to_string(i));
        // This is reached only when i equals the number of views, so all existing views have been
        // filled and none is left over to clear.
        return;
      }
      itemViewList.push_back(std::make_unique<DataItemView>(&child->gameObject()));
    }
    itemViewList[i]->SetData(list[i]);
  }
  // A negative length is raised to 0 before the cast. Turned straight into size_t, -1 would become
  // a huge index and the loop would clear nothing.
  for (size_t i = size_t(std::max(length, 0)); i < itemViewList.size(); ++i) itemViewList[i]->ClearData();
}

void MainWindow::RefreshView() {
  for (auto& view : itemViewList) view->Refresh();
  if (singleItemView) singleItemView->Refresh();
}

void MainWindow::ShowReward(RewardItemType itemType) {
  // The enumerator's name is both the visible title and the name of the sprite, so renaming a
  // RewardItemType changes the text and needs a sprite of the same name.
  const std::string name = EnumName(itemType);
  if (txtRewardTitle != nullptr) txtRewardTitle->SetText(name);
  Util::SetSprite(imgRewardIcon, name, "UI", false);
  if (goReward != nullptr) goReward->SetActive(true);
}

void MainWindow::ChangeWaterFill(float progress) {
  if (imgWaterFill != nullptr) imgWaterFill->SetFillAmount(progress);
}

void MainWindow::ShowRed(bool isShow) {
  if (imgRed != nullptr) imgRed->gameObject().SetActive(isShow);
}

void MainWindow::OnHumanNumberChange() {
  if (txtHumanNumber != nullptr) txtHumanNumber->SetText(LevelMgr::Instance().GetLeftNumber());
}

// With 0 gold every coin's share is 0 and no label rises: the coins are pure show and leave the
// amount to others.
void MainWindow::CreateCoinEffect(const glm::vec3& position, int count) { FlyGold(position, 0, count, true); }

ShownGold::Handle MainWindow::FlyGold(const glm::vec3& from, int32_t gold, int coins, bool credited, const CoinPace& pace,
                                      engine::Transform* over) {
  // No flight is started in this case, so the caller gets a null handle. The test on coins also
  // keeps the division in the landing callback from dividing by zero.
  if (coins <= 0 || imgCoin == nullptr) return nullptr;
  engine::Transform& layer = over != nullptr ? *over : transform();
  ShownGold::Handle flight = ShownGold::Instance().Start(gold, credited);
  // Coins can land after this window is gone. The share is booked with ShownGold either way, and
  // only the text and the pulse need the window.
  engine::Ref<MainWindow> self(this);
  const int sent = CoinProxy::Launch(layer, from, imgCoin->transform().position(), coins, pace, [self, flight, gold, coins](int i) {
    // Coin i brings its share; the shares add up to the gold.
    ShownGold::Instance().Land(flight, gold * (i + 1) / coins - gold * i / coins);
    if (MainWindow* w = self.Get()) {
      w->SetGoldText();
      w->PulseCoinIcon();
    }
  });
  // Coins that could not set off bring their gold at once.
  if (sent < coins) ShownGold::Instance().Land(flight, gold);
  if (gold > 0) GainLabel::Show(layer, from, gold);  // over the coins
  SetGoldText();
  return flight;
}

void MainWindow::PulseCoinIcon() {
  if (imgCoin == nullptr) return;
  engine::Transform& t = imgCoin->transform();
  // Coins land in quick succession, so the pulse still running is stopped first; otherwise two
  // tweens would set the icon's scale at once. Each landing starts again at 1.3 and settles to 1
  // in 0.18 seconds.
  coinPulse_.Kill(false);
  t.SetLocalScale(glm::vec3(1.3f));
  coinPulse_ = engine::DOScale(t, 1.0f, 0.18f);
  SoundMgr::Play(SoundNames::Coin);
}

// The stick is for walking the ground; on the platform, inside and during a scripted move, drags are swipes.
bool MainWindow::StickSteers() {
  const PlayerMgr& player = PlayerMgr::Instance();
  return player.state == PlayerState::Square && !player.isElevatorMove;
}

void MainWindow::OnPointerDown(const engine::PointerEventData& data) {
  // Listeners get the address of the event, not a copy, so they must not keep it beyond the
  // touch's handling. The message goes out even when the stick does not steer, as swipes depend on
  // it.
  Send::SendMsg(SendType::PointerDown, {&data});
  if (StickSteers()) joystick_.Down(data.position);
}

void MainWindow::OnDrag(const engine::PointerEventData& data) {
  Send::SendMsg(SendType::Drag, {&data});
  joystick_.Drag(data.position);
  // The hint gets the whole offset from where the finger went down, not the step since the last
  // drag event.
  hint_.OnDrag(data.position - data.pressPosition);
}

void MainWindow::OnPointerUp(const engine::PointerEventData& data) {
  Send::SendMsg(SendType::PointerUp, {&data});
  joystick_.Up();
}

void MainWindow::OnGoldChange(const MsgArgs&) {
  SetGoldText();
  RefreshView();
}

void MainWindow::OnDataChange(const MsgArgs&) { RefreshView(); }

void MainWindow::OnBtnRewardClick() {
  // The button sits inside this panel, so hiding the panel first keeps a second press from
  // starting another payout.
  if (goReward != nullptr) goReward->SetActive(false);
  // From the button the player pressed, in screen pixels like every coin start.
  const glm::vec3 from = btnReward != nullptr ? btnReward->transform().position() : glm::vec3(0.0f);
  ShownGold::Handle flight = FlyGold(from, kRewardGold, kRewardCoins, false);
  // The pick-up booked its gold as owed when it was taken; it moves to the gold as the coins land.
  ToolMgr::Instance().DelayCallBack([flight] {
    ShownGold::Instance().Credit(flight);
    OwedGold::Pay(kRewardGold);
  }, kRewardDelay);
}

void MainWindow::OnBtnViewClose() { CloseLevelUpButton(); }

bool MainWindow::WindowOver() {
  const auto& open = WindowMgr::Instance().openList;
  // This window's own entry in the list does not count, and an empty list gives false.
  return std::any_of(open.begin(), open.end(), [](const std::string& name) { return name != TypeName<MainWindow>(); });
}

void MainWindow::Update() {
  // A walk into the building under a held finger takes the stick away with it.
  if (joystick_.shown() && !StickSteers()) joystick_.Up();
  // Unscaled time keeps the hints moving when the game's time is slowed or stopped; the pointer
  // also gets the scaled step below.
  hintClock_ += engine::Time::unscaledDeltaTime();
  // The pointer and the hints keep out from under a panel, the pick-up's offer and the won level,
  // and any window open over this one.
  const bool covered = openStation_ >= 0 || (goReward != nullptr && goReward->activeSelf()) || LevelMgr::Instance().IsWon() ||
                       WindowOver();
  // One thing at a time: while a swipe is being taught, the pointer waits.
  const bool teaching = hint_.showing() != Gesture::None && hint_.showing() != Gesture::Walk;
  pointer_.Update(engine::Time::deltaTime(), hintClock_, covered || teaching);
  const PlayerMgr& player = PlayerMgr::Instance();
  hint_.Watch(player.state, player.curFloor);
  // Read after pointer_.Update, so that the hint is asked for the gesture of this frame's goal and
  // not the last one's.
  const Goal& goal = pointer_.goal();
  if (covered) {
    hint_.Hide();
  } else {
    hint_.Refresh();
  }
  hint_.Ask(goal.gesture, goal.swipe);
  hint_.Animate(hintClock_);
  saveNotice_.Update();
  // Coins landing on another window's counter bring their gold to this one too.
  if (ShownGold::Instance().Value() != goldShown_) SetGoldText();
}
