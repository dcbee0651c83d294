// The base every concrete window derives from, giving each window class its static Instance.
#pragma once

#include "engine/core/Object.h"
#include "game/core/TypeName.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  const std::string& windowName() const override { return TypeName<T>(); }

  // The window, created hidden on first use; never opens it.
  static T* Instance() {
    T* current = instance_.Get();
    if (current == nullptr) {
      current = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(TypeName<T>()));
      instance_ = current;
    }
    return current;
  }

 private:
  static inline engine::Ref<T> instance_;
};
