// The main window's gameplay entry points: each keeps what the window must show when it opens and
// forwards to the window while it is open.
#include "game/gameplay/MainWindowHooks.h"

#include <algorithm>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/MetaButtons.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"

// Gives gameplay static calls that reach the main window through OpenWindow, which yields null
// unless the window manager reports it open. Most calls simply do nothing then, while
// CloseLevelUpButton turns to PlayerMgr instead. The gauge and the coin total are the only state
// kept here, and both are updated before the window is looked up. HudRects and ScreenPointOf work
// out screen geometry rather than forwarding.
MainWindowHooks::Gauge MainWindowHooks::gauge_;
int64_t MainWindowHooks::coinsSent_ = 0;

namespace {
MainWindow* OpenWindow() { return MainWindowHooks::IsOpen() ? MainWindow::Instance() : nullptr; }

// The screen area of an element with everything shown under it (a button's label and badge).
void AddBounds(const engine::Transform* t, bool& any, glm::vec2& lo, glm::vec2& hi) {
  // An inactive element drops out with its whole subtree, and a null transform adds nothing, so
  // callers may pass a failed lookup straight in.
  if (t == nullptr || !t->gameObject().activeInHierarchy()) return;
  if (const auto* rect = t->gameObject().GetComponent<engine::UIRect>()) {
    glm::vec3 c[4];
    rect->GetWorldCorners(c);
    for (const glm::vec3& p : c) {
      // The first corner replaces the bounds instead of merging; otherwise the zero start values
      // would stretch the box to the screen's origin.
      lo = any ? glm::min(lo, glm::vec2(p)) : glm::vec2(p);
      hi = any ? glm::max(hi, glm::vec2(p)) : glm::vec2(p);
      any = true;
    }
  }
  for (int i = 0; i < t->childCount(); ++i) AddBounds(t->GetChild(i), any, lo, hi);
}

void AddElement(const engine::Transform* t, std::vector<engine::Rect>& out) {
  bool any = false;
  glm::vec2 lo{0.0f}, hi{0.0f};
  AddBounds(t, any, lo, hi);
  // Stored as corner and size: lo (100, 900) and hi (300, 960) give a size of (200, 60). With no
  // active UIRect found, nothing is added.
  if (any) out.push_back({lo, hi - lo});
}
}  // namespace

bool MainWindowHooks::IsOpen() { return WindowMgr::Instance().IsOpen("MainWindow"); }

std::vector<engine::Rect> MainWindowHooks::HudRects() {
  std::vector<engine::Rect> out;
  MainWindow* w = OpenWindow();
  if (w == nullptr) return out;
  // The counters along the top.
  for (std::string_view path : {"Root/Gold", "Root/imgWaterFillBg", "Root/imgHumanBg"}) {
    AddElement(w->transform().Find(path), out);
  }
  // Pause, and the buttons down the right edge.
  if (const auto* bar = w->gameObject().GetComponentInChildren<MetaButtons>(true)) {
    for (const engine::Button* b : {bar->btnPause, bar->btnShop, bar->btnSign, bar->btnSettings}) {
      if (b != nullptr) AddElement(&b->transform(), out);
    }
  }
  return out;
}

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

ShownGold::Handle MainWindowHooks::FlyGold(const glm::vec3& pos, int32_t gold, int coins, bool credited,
                                           const CoinPace& pace) {
  coinsSent_ += coins;
  MainWindow* w = OpenWindow();
  return w != nullptr ? w->FlyGold(pos, gold, coins, credited, pace) : nullptr;
}

glm::vec3 MainWindowHooks::ScreenPointOf(const glm::vec3& world) {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  const engine::Camera* cam = engine::Camera::main();
  glm::vec3 p = cam != nullptr ? cam->WorldToScreenPoint(world) : glm::vec3(w * 0.5f, h * 0.5f, 1.0f);
  // On a screen 1000 wide, x 300 becomes 700; y 0 is then lifted to the margin by the clamp below.
  // The no-camera fallback has z 1, so it skips this and stays centred.
  if (p.z <= 0.0f) p = {w - p.x, 0.0f, 0.0f};  // behind: mirrored, from the bottom edge
  // Taking the shorter side keeps the clamp bounds in order on both axes. At 1000 by 2000 the
  // margin is 60, so x stays within 60 to 940 and y within 60 to 1940.
  const float margin = 0.06f * std::min(w, h);
  return {std::clamp(p.x, margin, w - margin), std::clamp(p.y, margin, h - margin), 0.0f};
}

void MainWindowHooks::ChangeWaterFill(float progress) {
  // Kept as passed, without clamping; PlayerMgr sends current water divided by the tank's maximum,
  // so 5 of 10 arrives as 0.5.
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
