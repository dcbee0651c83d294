// The main window's gameplay entry points, each one line to its window method once the window is built.
#include "game/gameplay/MainWindowHooks.h"

#include "game/ui/WindowMgr.h"

MainWindowHooks::Gauge MainWindowHooks::gauge_;
int64_t MainWindowHooks::coinsSent_ = 0;

bool MainWindowHooks::IsOpen() { return WindowMgr::Instance().IsOpen("MainWindow"); }

void MainWindowHooks::OnHumanNumberChange() {
  if (!IsOpen()) return;
}

void MainWindowHooks::ShowReward(RewardItemType) {
  if (!IsOpen()) return;
}

void MainWindowHooks::CreateCoinEffect(const glm::vec3&, int count) {
  coinsSent_ += count;
  if (!IsOpen()) return;
}

void MainWindowHooks::ChangeWaterFill(float progress) {
  gauge_.waterFill = progress;
  if (!IsOpen()) return;
}

void MainWindowHooks::ShowRed(bool isShow) {
  gauge_.red = isShow;
  if (!IsOpen()) return;
}

void MainWindowHooks::ShowLevelUpButton(AreaType) {
  if (!IsOpen()) return;
}

void MainWindowHooks::CloseLevelUpButton() {
  if (!IsOpen()) return;
}
