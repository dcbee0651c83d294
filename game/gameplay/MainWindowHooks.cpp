// The main window's gameplay entry points: each keeps what the window must show when it opens and
// forwards to the window while it is open.
#include "game/gameplay/MainWindowHooks.h"

#include "game/gameplay/PlayerMgr.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"

MainWindowHooks::Gauge MainWindowHooks::gauge_;
int64_t MainWindowHooks::coinsSent_ = 0;

namespace {
MainWindow* OpenWindow() { return MainWindowHooks::IsOpen() ? MainWindow::Instance() : nullptr; }
}  // namespace

bool MainWindowHooks::IsOpen() { return WindowMgr::Instance().IsOpen("MainWindow"); }

void MainWindowHooks::OnHumanNumberChange() {
  if (MainWindow* w = OpenWindow()) w->OnHumanNumberChange();
}

void MainWindowHooks::ShowReward(RewardItemType type) {
  if (MainWindow* w = OpenWindow()) w->ShowReward(type);
}

void MainWindowHooks::CreateCoinEffect(const glm::vec3& pos, int count) {
  coinsSent_ += count;
  if (MainWindow* w = OpenWindow()) w->CreateCoinEffect(pos, count);
}

void MainWindowHooks::ChangeWaterFill(float progress) {
  gauge_.waterFill = progress;
  if (MainWindow* w = OpenWindow()) w->ChangeWaterFill(progress);
}

void MainWindowHooks::ShowRed(bool isShow) {
  gauge_.red = isShow;
  if (MainWindow* w = OpenWindow()) w->ShowRed(isShow);
}

void MainWindowHooks::ShowLevelUpButton(AreaType type) {
  if (MainWindow* w = OpenWindow()) w->ShowLevelUpButton(type);
}

void MainWindowHooks::CloseLevelUpButton() {
  if (MainWindow* w = OpenWindow()) {
    w->CloseLevelUpButton();
  } else {
    // Leaving a zone sends the camera back even with no window to close.
    PlayerMgr::Instance().ShowLevelUpBtn(false, MainWindow::kPanelTime);
  }
}

bool MainWindowHooks::IsLevelUpShown() {
  const MainWindow* w = OpenWindow();
  return w != nullptr && w->IsLevelUpShown();
}
