// One day of the sign-in window: "Day N", its gold, and a claim button, a lock or a tick by its state.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class SignInfo;

class SignItemView {
 public:
  explicit SignItemView(engine::SceneObject* _signGo);

  void SetData(SignInfo* _signInfo);
  void Refresh();
  void ClearData();
  // Claims the day (its gold flies to the window's counter).
  void OnGetClick();
  void OnLockClick() {}

  engine::Ref<engine::SceneObject> signGo;
  SignInfo* signInfo = nullptr;
  engine::Image* imgGet = nullptr;
  engine::Button* btnCanGet = nullptr;
  engine::Button* btnLock = nullptr;
  engine::Text* txtDay = nullptr;
  engine::Text* txtReward = nullptr;

 private:
  engine::Image* imgBg_ = nullptr;
  engine::Text* lockLabel_ = nullptr;
};
