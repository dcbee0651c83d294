// The open and close sequences of a window and their animations, all on unscaled time.
#include "game/ui/BaseWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TransparencyGroup.h"
#include "game/core/Util.h"
#include "game/data/LocalAssetMgr.h"
#include "game/ui/MaskItemView.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"

// Looked up once and then cached; a window without the component gets null, which callers must
// handle.
WindowInfo* BaseWindow::windowInfo() {
  if (m_windowInfo == nullptr) m_windowInfo = gameObject().GetComponent<WindowInfo>();
  return m_windowInfo;
}

void BaseWindow::Awake() {
  AddClose();
  InitCtrl();
  // Set last, so canvasGroup is still null while InitCtrl runs.
  canvasGroup = Util::AddMissingComponent<engine::TransparencyGroup>(&gameObject());
}

void BaseWindow::OnClose() {
  if (mask != nullptr) {
    mask->ClearData();
    mask = nullptr;
  }
  gameObject().SetActive(false);
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(windowName()); }

void BaseWindow::OnDestroy() {
  // A closed window already dropped its handlers in DoClose, so only an open one has work here.
  if (!hasOpen) return;
  hasOpen = false;
  ClearMsg();
  messages.Clear();
  StopTracked();
}

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  // Set before the hooks run, so a DoOpen called from one of them returns at once.
  hasOpen = true;
  // A finished close animation leaves the window shrunk, faded or moved away; this undoes it
  // before the window is shown again.
  ResetWindow();
  OnPreOpen();
  InitMsg();
  gameObject().SetActive(true);
  PlayOpenAnim();
  AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  // Cleared when the close begins, not when its animation ends, so DoOpen is accepted meanwhile
  // and its PlayOpenAnim stops the closing tween.
  hasOpen = false;
  ClearMsg();
  messages.Clear();
  OnPreClose();
  if (needPlay) {
    PlayCloseAnim();
  } else {
    // An open animation still running would otherwise reach its end and call OnOpen on a closed
    // window.
    StopTracked();
    OnClose();
  }
}

void BaseWindow::ResetWindow() {
  WindowInfo* info = windowInfo();
  transform().SetLocalPosition(info ? info->openPos : glm::vec3(0.0f));
  transform().SetLocalScale(glm::vec3(1.0f));
  if (canvasGroup != nullptr) canvasGroup->SetAlpha(1.0f);
}

void BaseWindow::StopTracked() {
  tweener.Kill(false);
  tweener = {};
  alphaCompanion_.Kill(false);
  alphaCompanion_ = {};
}

engine::Tween BaseWindow::TweenAlpha(float to) {
  engine::TransparencyGroup* group = canvasGroup;
  // Without a group the tween runs from `to` to `to`: nothing fades, but it still lasts animTime
  // and its completion still fires. windowInfo() must not be null here.
  const float from = group ? group->alpha() : to;
  return engine::Tween::Float(&gameObject(), from, to, windowInfo()->animTime, [group](float a) {
    if (group) group->SetAlpha(a);
  });
}

void BaseWindow::PlayOpenAnim() {
  StopTracked();
  WindowInfo* info = windowInfo();
  const OpenAnimType type = info ? info->openAnimType : OpenAnimType::None;
  // The tween may end after the window is destroyed; the Ref then yields null and the callback
  // does nothing.
  engine::Ref<BaseWindow> self(this);
  auto done = [self] {
    if (BaseWindow* w = self.Get()) {
      // Emptied before the hook, because OnOpen may close the window and start a tween that this
      // line would otherwise wipe out.
      w->tweener = {};
      w->OnOpen();
    }
  };
  // A null info has become None above, so the cases that read info can rely on it.
  switch (type) {
    case OpenAnimType::Position:
      transform().SetLocalPosition(info->defaultPos);
      tweener = engine::DOLocalMove(transform(), info->openPos, info->animTime);
      break;
    case OpenAnimType::Scale:
      transform().SetLocalScale(glm::vec3(0.0f));
      tweener = engine::DOScale(transform(), 1.0f, info->animTime);
      break;
    case OpenAnimType::Alpha:
      if (canvasGroup) canvasGroup->SetAlpha(0.0f);
      tweener = TweenAlpha(1.0f);
      break;
    case OpenAnimType::ScaleAndAlpha:
      if (canvasGroup) canvasGroup->SetAlpha(0.0f);
      transform().SetLocalScale(glm::vec3(0.0f));
      tweener = engine::DOScale(transform(), 1.0f, info->animTime);
      alphaCompanion_ = TweenAlpha(1.0f);  // runs beside the tracked scale tween
      alphaCompanion_.SetUpdate(true);
      break;
    case OpenAnimType::Custom:
      engine::Log::Error("未实现");
      // Custom plays nothing, yet OnOpen still runs so the open sequence finishes.
      OnOpen();
      return;
    case OpenAnimType::None:
    default:
      OnOpen();
      return;
  }
  // Only the tracked tween reports completion; in ScaleAndAlpha the fade has the same animTime and
  // needs no callback of its own.
  tweener.SetUpdate(true).OnComplete(done);
}

void BaseWindow::PlayCloseAnim() {
  StopTracked();
  WindowInfo* info = windowInfo();
  const OpenAnimType type = info ? info->closeAnimType : OpenAnimType::None;
  engine::Ref<BaseWindow> self(this);
  auto done = [self] {
    if (BaseWindow* w = self.Get()) {
      w->tweener = {};
      w->OnClose();
    }
  };
  switch (type) {
    case OpenAnimType::Position:
      // Closing in mid-slide first snaps to openPos, whereas a fade starts from the current
      // opacity: closed at 0.4, it runs from 0.4 to 0.
      transform().SetLocalPosition(info->openPos);
      tweener = engine::DOLocalMove(transform(), info->defaultPos, info->animTime);
      break;
    case OpenAnimType::Scale:
      tweener = engine::DOScale(transform(), 0.0f, info->animTime);
      break;
    case OpenAnimType::Alpha:
      tweener = TweenAlpha(0.0f);
      break;
    case OpenAnimType::ScaleAndAlpha:
      tweener = engine::DOScale(transform(), 0.0f, info->animTime);
      alphaCompanion_ = TweenAlpha(0.0f);
      alphaCompanion_.SetUpdate(true);
      break;
    case OpenAnimType::Custom:
      engine::Log::Error("未实现");
      // OnClose must run even without an animation, since it is what releases the mask and hides
      // the window.
      OnClose();
      return;
    case OpenAnimType::None:
    default:
      OnClose();
      return;
  }
  tweener.SetUpdate(true).OnComplete(done);
}

void BaseWindow::AddMask() {
  WindowInfo* info = windowInfo();
  if (!info || !info->mask) return;
  // A reopen during the close animation stops the close before it released the mask: place that
  // one again rather than borrow a second and leave the first shown for good.
  if (mask != nullptr) {
    mask->SetData(transform());
    return;
  }
  mask = WindowMgr::Instance().GetMaskView(transform());
}

void BaseWindow::AddClose() {
  WindowInfo* info = windowInfo();
  // The emptyClose check keeps a second call from adding another close area.
  if (!info || !info->closeOnEmpty || emptyClose) return;
  auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
  // Without the template the window has no empty-area close (the loader logged why).
  if (!prefab) return;
  engine::SceneObject* go = prefab->Instantiate(&transform());
  go->SetLayer(gameObject().layer());
  go->SetName("EmptyClose");
  // Placed before its siblings so that the window's own content lies over it and only the empty
  // area closes the window.
  go->transform().SetAsFirstSibling();
  emptyClose = go;
  if (auto* button = go->GetComponent<engine::Button>()) {
    engine::Ref<BaseWindow> self(this);
    // Listeners that came with the template are dropped, leaving one close request per click.
    button->onClick.RemoveAll();
    button->onClick.Add([self] {
      if (BaseWindow* w = self.Get()) w->CloseWindow();
    });
  }
}
