// The welcome-back window.
#include "game/ui/WelcomeBackWindow.h"

#include "engine/ui/Button.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/OwedGold.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/ui/AnimText.h"

// Takes the away gold from display to payout. OnPreOpen zeroes the counter, OnOpen counts it up to
// the owed amount, and a press on the button pays it and closes the window. InitCtrl has to run
// first, since the other steps use the two controls it finds and skip one that is null.
void WelcomeBackWindow::InitCtrl() {
  btnCollect = Util::GetChildControl<engine::Button>(&gameObject(), "Root/btnCollect");
  txtGold = Util::GetChildControl<AnimText>(&gameObject(), "Root/txtGold");
}

void WelcomeBackWindow::OnPreOpen() {
  if (txtGold) {
    txtGold->SetAnimTime(kCountTime);
    // Zero here gives OnOpen's target a run to count, such as 0 to 1200.
    txtGold->SetTarget(0);
  }
}

void WelcomeBackWindow::OnOpen() {
  if (txtGold) txtGold->SetTarget(OwedGold::Away());
  SoundMgr::Play(SoundNames::AwayGold);
}

void WelcomeBackWindow::InitMsg() {
  if (btnCollect) btnCollect->onClick.Add(this, &WelcomeBackWindow::OnCollectClick);
}

void WelcomeBackWindow::ClearMsg() {
  if (btnCollect) btnCollect->onClick.Remove(this, &WelcomeBackWindow::OnCollectClick);
}

void WelcomeBackWindow::OnCollectClick() {
  SoundMgr::Play(SoundNames::Tap);
  // Saved first, then shown: the coins leave the button and the counter counts up as they land.
  const glm::vec3 from = btnCollect != nullptr ? btnCollect->transform().position() : glm::vec3(0.0f);
  const int32_t paid = OwedGold::CollectAway();
  // With nothing paid no coins fly, yet the window still closes.
  if (paid > 0) MainWindowHooks::FlyGold(from, paid, kCollectCoins, true);
  CloseWindow();
}
