// The main window's gameplay entry points, each one line to its window method once the window is built.
#include "game/gameplay/MainWindowHooks.h"

#include "game/ui/WindowMgr.h"

bool MainWindowHooks::IsOpen() { return WindowMgr::Instance().IsOpen("MainWindow"); }

void MainWindowHooks::OnHumanNumberChange() {
  if (!IsOpen()) return;
}

void MainWindowHooks::ShowReward(RewardItemType) {
  if (!IsOpen()) return;
}

void MainWindowHooks::CreateCoinEffect(const glm::vec3&, int) {
  if (!IsOpen()) return;
}

void MainWindowHooks::ChangeWaterFill(float) {
  if (!IsOpen()) return;
}

void MainWindowHooks::ShowRed(bool) {
  if (!IsOpen()) return;
}
