// The won level's window.
#include "game/ui/GameOverWindow.h"

#include <string>

#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/LevelIncome.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/meta/Vibration.h"
#include "game/ui/AnimText.h"

void GameOverWindow::InitCtrl() {
  btnNext = Util::GetChildControl<engine::Button>(&gameObject(), "Root/win/btnNext");
  txtGold = Util::GetChildControl<AnimText>(&gameObject(), "Root/win/txtGold");
  txtTitle = Util::GetChildControl<engine::Text>(&gameObject(), "Root/win/txtTitle");
  if (engine::Transform* fx = Util::GetChildControl<engine::Transform>(&gameObject(), "Confetti")) {
    confetti = fx->gameObject().GetComponentsInChildren<engine::ParticleEffect>(true);
  }
}

void GameOverWindow::OnPreOpen() {
  // The level number has already moved on to the next level when this opens.
  if (txtTitle) txtTitle->SetText("Level " + std::to_string(LevelMgr::Instance().Level() - 1) + " cleared!");
  if (txtGold) {
    txtGold->SetAnimTime(kCountTime);
    txtGold->SetTarget(0);
  }
}

void GameOverWindow::OnOpen() {
  // Counted once the window has grown in, so the player sees the whole count.
  if (txtGold) txtGold->SetTarget(LevelIncome::Instance().WonGold());
  for (engine::ParticleEffect* fx : confetti) fx->Play();
  SoundMgr::Sting(SoundNames::Win);
  SoundMgr::Play(SoundNames::Cheer);
  Vibration::Vibrate(VibrationKind::Win);
}

void GameOverWindow::InitMsg() {
  if (btnNext) btnNext->onClick.Add(this, &GameOverWindow::OnBtnNextClick);
}

void GameOverWindow::ClearMsg() {
  if (btnNext) btnNext->onClick.Remove(this, &GameOverWindow::OnBtnNextClick);
}

void GameOverWindow::OnBtnNextClick() {
  SoundMgr::Play(SoundNames::Tap);
  PlayerMgr::Instance().Reset();
  LevelMgr::Instance().LoadLevel();
  LevelIncome::Instance().Reset();
  CloseWindow();
  MainWindowHooks::OnHumanNumberChange();
  SDKBundle::OnGameStarted(std::to_string(LevelMgr::Instance().Level()));
}
