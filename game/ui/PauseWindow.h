// The pause window: play frozen (time scale 0) while it is open, a resume and a settings button. The
// pause button of the main window and a lost window focus open it.
#pragma once

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
}

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
 public:
  engine::Button* btnResume = nullptr;
  engine::Button* btnSettings = nullptr;

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnResumeClick();
  void OnSettingsClick();
  // The time scale play goes back to when the window closes.
  float resumeScale() const { return resumeScale_; }

 private:
  float resumeScale_ = 1.0f;
};
