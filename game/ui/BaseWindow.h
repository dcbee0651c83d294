// Base of every window: the order of its hooks when it opens and closes, its animations, mask and empty-area close.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "game/core/Subscription.h"

namespace engine {
class TransparencyGroup;
}
class MaskItemView;
class WindowInfo;

class BaseWindow : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> emptyClose;
  MaskItemView* mask = nullptr;
  bool hasOpen = false;
  engine::Tween tweener;
  engine::TransparencyGroup* canvasGroup = nullptr;
  // The window's bus handlers, taken in InitMsg; they leave on close and when the window is destroyed.
  Subscriptions messages;

  // The window's name: the short class name of its component ("MainWindow").
  virtual const std::string& windowName() const = 0;
  WindowInfo* windowInfo();

  // Creation step, when the template is cloned: AddClose, InitCtrl, then the transparency group.
  void Awake() override;
  // A window destroyed while open (the scene torn down under it) stops listening as a close would.
  void OnDestroy() override;

  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  // Releases the mask and hides the window; every override calls it.
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  virtual void CloseWindow();

  void DoOpen();
  void DoClose(bool needPlay);
  void ResetWindow();
  void PlayOpenAnim();
  void PlayCloseAnim();
  void AddMask();
  void AddClose();

 private:
  void StopTracked();
  engine::Tween TweenAlpha(float to);
  WindowInfo* m_windowInfo = nullptr;
  // The opacity half of ScaleAndAlpha: untracked, but stopped with the tracked tween so a reopen
  // during a close does not fade the window out under its own open.
  engine::Tween alphaCompanion_;
};
