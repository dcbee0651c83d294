// The switches on screen.
#include "game/ui/SettingWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/meta/SettingsMgr.h"

namespace {

// Shows three on/off switches and writes changes through to SettingsMgr. The window keeps no copy
// of the values: each redraw reads them back, so the picture follows the stored setting. Rows,
// toggles and SettingSwitch values are matched by index, so their order has to change together.
constexpr const char* kRows[] = {"Root/rowMusic", "Root/rowSound", "Root/rowVibration"};
constexpr const char* kOnSprite = "Atlas/UI/ToggleOn";
constexpr const char* kOffSprite = "Atlas/UI/ToggleOff";

void Tap() {
  SoundMgr::Play(SoundNames::Tap);
}

}  // namespace

void SettingWindow::InitCtrl() {
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::SceneObject* row = Util::GetChildControl<engine::SceneObject>(&gameObject(), kRows[i]);
    // Button and image are both looked up on the same child, so the sprite that shows the state is
    // also what gets pressed.
    toggles[i].button = Util::GetChildControl<engine::Button>(row, "btnToggle");
    toggles[i].image = Util::GetChildControl<engine::Image>(row, "btnToggle");
    toggles[i].label = Util::GetChildControl<engine::Text>(row, "btnToggle/Text");
  }
  btnClose = Util::GetChildControl<engine::Button>(&gameObject(), "Root/btnClose");
}

// Settings may have changed since the last opening, so the rows are redrawn before the window
// shows.
void SettingWindow::OnPreOpen() { Refresh(); }

void SettingWindow::InitMsg() {
  if (toggles[0].button) toggles[0].button->onClick.Add(this, &SettingWindow::OnMusicClick);
  if (toggles[1].button) toggles[1].button->onClick.Add(this, &SettingWindow::OnSoundClick);
  if (toggles[2].button) toggles[2].button->onClick.Add(this, &SettingWindow::OnVibrationClick);
  if (btnClose) btnClose->onClick.Add(this, &SettingWindow::OnCloseClick);
}

// Mirrors InitMsg pair by pair; a handler added there needs its removal here.
void SettingWindow::ClearMsg() {
  if (toggles[0].button) toggles[0].button->onClick.Remove(this, &SettingWindow::OnMusicClick);
  if (toggles[1].button) toggles[1].button->onClick.Remove(this, &SettingWindow::OnSoundClick);
  if (toggles[2].button) toggles[2].button->onClick.Remove(this, &SettingWindow::OnVibrationClick);
  if (btnClose) btnClose->onClick.Remove(this, &SettingWindow::OnCloseClick);
}

// Reads the live setting; a value outside the three cases counts as off.
bool SettingWindow::IsOn(SettingSwitch which) {
  const SettingsMgr& s = SettingsMgr::Instance();
  switch (which) {
    case SettingSwitch::Music: return s.OpenMusic();
    case SettingSwitch::Sound: return s.OpenSound();
    case SettingSwitch::Vibration: return s.OpenVirate();
  }
  return false;
}

void SettingWindow::Flip(SettingSwitch which) {
  SettingsMgr& s = SettingsMgr::Instance();
  // Worked out once, before any setter runs, as the opposite of the stored value.
  const bool on = !IsOn(which);
  switch (which) {
    case SettingSwitch::Music: s.SetOpenMusic(on); break;
    case SettingSwitch::Sound: s.SetOpenSound(on); break;
    case SettingSwitch::Vibration: s.SetOpenVirate(on); break;
  }
  // Must follow the setter, so that the sound manager applies the new value, and come before the
  // tap, whose audibility depends on it.
  if (SoundMgr* sound = SoundMgr::Live()) sound->ApplySwitches();
  // The tap after the change: switching effects on is heard, switching them off is not.
  Tap();
  Refresh();
}

void SettingWindow::Refresh() {
  for (size_t i = 0; i < toggles.size(); ++i) {
    // The index is cast straight to the switch, so toggle 0 has to be music, 1 sound and 2
    // vibration, as in InitMsg.
    const bool on = IsOn(static_cast<SettingSwitch>(i));
    if (toggles[i].image) toggles[i].image->SetSprite(on ? kOnSprite : kOffSprite);
    if (toggles[i].label) toggles[i].label->SetText(on ? "ON" : "OFF");
  }
}

void SettingWindow::OnCloseClick() {
  Tap();
  CloseWindow();
}
