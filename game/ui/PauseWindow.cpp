// Pausing play.
#include "game/ui/PauseWindow.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/ui/SettingWindow.h"

// Freezes time and sound while the window is open and restores both on closing. The buttons found
// here may be null, so the message hooks check them before adding or removing handlers.
void PauseWindow::InitCtrl() {
  btnResume = Util::GetChildControl<engine::Button>(&gameObject(), "Root/btnResume");
  btnSettings = Util::GetChildControl<engine::Button>(&gameObject(), "Root/btnSettings");
}

void PauseWindow::OnPreOpen() {
  // A scale of 0 here was set by a lost focus; play goes on at normal speed afterwards.
  const float now = engine::Time::timeScale();
  // Read before the scale is zeroed below, or the old speed would be lost: 0.5 comes back as 0.5,
  // while 0 becomes 1.
  resumeScale_ = now > 0.0f ? now : 1.0f;
  engine::Time::SetTimeScale(0.0f);
  if (SoundMgr* sound = SoundMgr::Live()) sound->SetPaused(true);
}

void PauseWindow::OnPreClose() {
  // Relies on OnPreOpen having stored the scale for this opening.
  engine::Time::SetTimeScale(resumeScale_);
  if (SoundMgr* sound = SoundMgr::Live()) sound->SetPaused(false);
}

void PauseWindow::InitMsg() {
  if (btnResume) btnResume->onClick.Add(this, &PauseWindow::OnResumeClick);
  if (btnSettings) btnSettings->onClick.Add(this, &PauseWindow::OnSettingsClick);
}

void PauseWindow::ClearMsg() {
  if (btnResume) btnResume->onClick.Remove(this, &PauseWindow::OnResumeClick);
  if (btnSettings) btnSettings->onClick.Remove(this, &PauseWindow::OnSettingsClick);
}

void PauseWindow::OnResumeClick() {
  SoundMgr::Play(SoundNames::Tap);
  // Closing runs OnPreClose, which is what restarts play.
  CloseWindow();
}

void PauseWindow::OnSettingsClick() {
  SoundMgr::Play(SoundNames::Tap);
  WindowMgr::Instance().OpenWindow<SettingWindow>();
}
