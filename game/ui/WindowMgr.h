// Finds windows by name, creates them on first use, opens and closes them and lends out masks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/core/TypeName.h"
#include "game/ui/MaskItemView.h"

// Tracks windows by name: opening or closing goes through GetWindow, which reuses the instance in
// allList or creates one, while openList holds the names currently open.
class BaseWindow;

class WindowMgr : public Singleton<WindowMgr> {
 public:
  // A ref with a null id records a failed creation and is not retried; one whose object has died
  // is created again.
  std::map<std::string, engine::Ref<BaseWindow>> allList;
  std::vector<std::string> openList;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;

  void Init() {}
  void Clear() {}

  template <class T>
  void OpenWindow() {
    OpenWindow(TypeName<T>());
  }
  template <class T>
  void CloseWindow() {
    CloseWindow(TypeName<T>());
  }
  void OpenWindow(const std::string& name);
  void CloseWindow(const std::string& winName);
  void CloseGroupWindow(int group);
  BaseWindow* GetWindow(const std::string& name);
  BaseWindow* InstantiateWin(const std::string& winName);
  void WinSetParent(BaseWindow& window);
  MaskItemView* GetMaskView(engine::Transform& winTR);
  // Looks only at openList, so asking never creates a window.
  bool IsOpen(const std::string& name) const;
};
