// A day of the sign-in.
#include "game/ui/SignItemView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/LevelIncome.h"
#include "game/meta/SignInfo.h"
#include "game/meta/SignMgr.h"
#include "game/ui/SignWindow.h"

// Shows one SignInfo and takes the tap that claims it. The constructor finds the children and
// hooks both buttons once; SetData binds a day and calls Refresh, which picks the visible control
// from the day's state. OnGetClick claims through SignMgr, then compares the state before and
// after to decide whether SignWindow flies coins. The SignInfo is held as a plain pointer, and
// after ClearData both Refresh and OnGetClick return without acting.
SignItemView::SignItemView(engine::SceneObject* _signGo) : signGo(_signGo) {
  imgGet = Util::GetChildControl<engine::Image>(_signGo, "imgGet");
  btnCanGet = Util::GetChildControl<engine::Button>(_signGo, "btnCanGet");
  btnLock = Util::GetChildControl<engine::Button>(_signGo, "btnLock");
  txtDay = Util::GetChildControl<engine::Text>(_signGo, "txtDay");
  txtReward = Util::GetChildControl<engine::Text>(_signGo, "txtReward");
  imgBg_ = _signGo ? _signGo->GetComponent<engine::Image>() : nullptr;
  lockLabel_ = Util::GetChildControl<engine::Text>(_signGo, "btnLock/Text");
  if (btnCanGet) btnCanGet->onClick.Add(this, &SignItemView::OnGetClick);
  if (btnLock) btnLock->onClick.Add(this, &SignItemView::OnLockClick);
}

void SignItemView::SetData(SignInfo* _signInfo) {
  signInfo = _signInfo;
  if (engine::SceneObject* go = signGo.Get()) go->SetActive(true);
  Refresh();
}

void SignItemView::Refresh() {
  if (signInfo == nullptr) return;
  const SignState state = signInfo->signState;
  // Each of these three is tied to a different state, so at most one shows at a time.
  if (btnCanGet) btnCanGet->gameObject().SetActive(state == SignState::CanSign);
  if (btnLock) btnLock->gameObject().SetActive(state == SignState::SignLock);
  if (imgGet) imgGet->gameObject().SetActive(state == SignState::Signed);
  if (txtReward) txtReward->SetText(std::to_string(signInfo->refSign.RewardNum));
  if (txtDay) txtDay->SetText("Day " + std::to_string(signInfo->refSign.Day));
  // The next day in line says when it comes; the ones after it simply wait.
  if (lockLabel_) lockLabel_->SetText(signInfo->refSign.Day == SignMgr::Instance().SignDay() + 1 ? "Tomorrow" : "Later");
  if (imgBg_) {
    imgBg_->SetSprite(state == SignState::CanSign ? "Atlas/UI/CardGlow" : state == SignState::Signed ? "Atlas/UI/CardInUse" : "Atlas/UI/Card");
  }
}

void SignItemView::ClearData() {
  signInfo = nullptr;
  if (engine::SceneObject* go = signGo.Get()) go->SetActive(false);
}

void SignItemView::OnGetClick() {
  if (signInfo == nullptr) return;
  SignWindow* window = SignWindow::Instance();
  if (window == nullptr || !window->ready()) return;
  const int32_t day = signInfo->refSign.Day;
  // Taken before the claim, since the state behind signInfo is expected to change during TrySign.
  const SignState before = signInfo->signState;
  {
    // A gift, not pay from the level being played.
    LevelIncome::Outside gift;
    // The inner block ends the gift's lifetime right after the claim, so nothing later in this
    // method runs under it.
    SignMgr::Instance().TrySign(day);
  }
  // Coins fly only for a claim that went through during this call; a day already signed or refused
  // gives none.
  if (before == SignState::CanSign && signInfo->signState == SignState::Signed) {
    if (btnCanGet) window->FlyCoins(btnCanGet->transform().position(), signInfo->refSign.RewardNum);
  }
  Refresh();
}
