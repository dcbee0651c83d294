// The settings window: music, sound effects and vibration, each a switch that is stored at once.
#pragma once

#include <array>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

enum class SettingSwitch { Music = 0, Sound = 1, Vibration = 2 };

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
 public:
  // One row per switch: "Root/<row>/btnToggle" with its "Text".
  struct Toggle {
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
  };
  std::array<Toggle, 3> toggles{};
  engine::Button* btnClose = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Flips one switch, stores it and applies it to what plays now.
  void Flip(SettingSwitch which);
  static bool IsOn(SettingSwitch which);
  void Refresh();

  void OnMusicClick() { Flip(SettingSwitch::Music); }
  void OnSoundClick() { Flip(SettingSwitch::Sound); }
  void OnVibrationClick() { Flip(SettingSwitch::Vibration); }
  void OnCloseClick();
};
