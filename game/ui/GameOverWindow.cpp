// The won level's window.
#include "game/ui/GameOverWindow.h"

#include <string>

#include "engine/particles/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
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
  imgCoin = Util::GetChildControl<engine::Image>(&gameObject(), "Root/win/imgCoin");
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
  LayOutPay(LevelIncome::Instance().WonGold());
}

void GameOverWindow::LayOutPay(int32_t pay) {
  if (txtGold == nullptr || imgCoin == nullptr) return;
  auto* textRect = txtGold->gameObject().GetComponent<engine::UIRect>();
  auto* coinRect = imgCoin->gameObject().GetComponent<engine::UIRect>();
  if (textRect == nullptr || coinRect == nullptr) return;
  // The widest the count gets is its end; the text is measured on it and then counts up from its left edge.
  const std::string shown = txtGold->text();
  txtGold->SetText(txtGold->headStr + std::to_string(pay));
  const float textWidth = txtGold->preferredSize().x;
  txtGold->SetText(shown);
  const float coinWidth = coinRect->size().x;
  const float left = -(coinWidth + kPayGap + textWidth) * 0.5f;
  if (textRect->size().x < textWidth) textRect->SetSizeDelta({textWidth, textRect->sizeDelta().y});
  // Both are anchored at the panel's centre; each is placed by its pivot.
  coinRect->SetAnchoredPosition({left + coinWidth * coinRect->pivot().x, coinRect->anchoredPosition().y});
  const float textLeft = left + coinWidth + kPayGap;
  textRect->SetAnchoredPosition({textLeft + textRect->size().x * textRect->pivot().x, textRect->anchoredPosition().y});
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
  // The income is cleared only now because OnOpen reads it for the count.
  LevelIncome::Instance().Reset();
  CloseWindow();
  // Comes after LoadLevel, so the main window's people counter is updated for the new level.
  MainWindowHooks::OnHumanNumberChange();
  SDKBundle::OnGameStarted(std::to_string(LevelMgr::Instance().Level()));
}
