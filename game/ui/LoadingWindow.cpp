// Loading screen; the bar follows the load's progress so a longer load still looks alive.
#include "game/ui/LoadingWindow.h"

#include "engine/ui/Image.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/core/Util.h"

void LoadingWindow::InitCtrl() { progressFill_ = Util::GetChildControl<engine::Image>(&gameObject(), "Root/Bar/Fill"); }

void LoadingWindow::OnPreOpen() {
  // A reopened window would otherwise start with the bar where the previous load left it.
  if (progressFill_ != nullptr) progressFill_->SetFillAmount(0.0f);
}

void LoadingWindow::InitMsg() {
  messages.Add(SendType::LoadingProgress, BroadcastCallBack::Bind(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::OnLoadingProgress(const MsgArgs& objs) {
  const float progress = MsgArg<float>(objs, 0);
  if (progressFill_ != nullptr) progressFill_->SetFillAmount(progress);
}
