// The welcome-back window.
#include "game/ui/WelcomeBackWindow.h"

#include "engine/ui/Button.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/OwedGold.h"
#include "game/ui/AnimText.h"

void WelcomeBackWindow::InitCtrl() {
  btnCollect = Util::GetChildControl<engine::Button>(&gameObject(), "Root/btnCollect");
  txtGold = Util::GetChildControl<AnimText>(&gameObject(), "Root/txtGold");
}

void WelcomeBackWindow::OnPreOpen() {
  if (txtGold) {
    txtGold->SetAnimTime(kCountTime);
    txtGold->SetTarget(0);
  }
}

void WelcomeBackWindow::OnOpen() {
  if (txtGold) txtGold->SetTarget(OwedGold::Away());
  SoundMgr::Play(SoundNames::Coin);
}

void WelcomeBackWindow::InitMsg() {
  if (btnCollect) btnCollect->onClick.Add(this, &WelcomeBackWindow::OnCollectClick);
}

void WelcomeBackWindow::ClearMsg() {
  if (btnCollect) btnCollect->onClick.Remove(this, &WelcomeBackWindow::OnCollectClick);
}

void WelcomeBackWindow::OnCollectClick() {
  SoundMgr::Play(SoundNames::Tap);
  OwedGold::CollectAway();
  CloseWindow();
}
