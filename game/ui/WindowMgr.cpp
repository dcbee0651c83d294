// Window creation, opening, closing, groups and the mask pool.
#include "game/ui/WindowMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/data/LocalAssetMgr.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
  auto it = allList.find(name);
  if (it != allList.end()) {
    // A remembered failure stays a failure; a window that went with its scene is made again, and
    // is no longer open.
    if (it->second.id().IsNull() || it->second) return it->second.Get();
    openList.erase(std::remove(openList.begin(), openList.end(), name), openList.end());
  }
  BaseWindow* window = InstantiateWin(name);
  // A failed creation is remembered too, so a missing template is not looked for again.
  allList[name] = window;
  return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
  auto prefab = LocalAssetMgr::Instance().Load_UI(winName);
  if (!prefab) {
    engine::Log::Error(fmt::format(fmt::runtime("无法获得窗口{0}资源！"), winName));
    return nullptr;
  }
  engine::SceneObject* clone = prefab->Instantiate();
  clone->SetName("Win_" + winName);
  clone->SetActive(false);
  auto* window = clone->GetComponent<BaseWindow>();
  if (window == nullptr) {
    engine::Log::Error("预制上没有挂对应的脚本:" + winName);
    return nullptr;
  }
  WinSetParent(*window);
  return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
  if (UIRootTwoD* root = UIRootTwoD::Instance()) {
    WindowInfo* info = window.windowInfo();
    root->SortWindow(window.transform(), info ? info->windowType : WindowType::Normal);
  }
}

void WindowMgr::OpenWindow(const std::string& name) {
  BaseWindow* window = GetWindow(name);
  if (window == nullptr) {
    engine::Log::Error("open window fail window is null " + name);
    return;
  }
  if (window->hasOpen) return;
  WindowInfo* info = window->windowInfo();
  const int group = info ? info->group : 0;
  if (group != 0) CloseGroupWindow(group);
  openList.push_back(name);
  window->transform().SetAsLastSibling();
  window->DoOpen();
}

void WindowMgr::CloseWindow(const std::string& winName) {
  BaseWindow* window = GetWindow(winName);
  if (window == nullptr) {
    engine::Log::Error("open window fail window is null " + winName);
    return;
  }
  if (!window->hasOpen) return;
  auto it = std::find(openList.begin(), openList.end(), winName);
  if (it != openList.end()) openList.erase(it);
  window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
  // A copy: the closes take names out of openList while this runs.
  const std::vector<std::string> open = openList;
  for (const std::string& name : open) {
    auto it = allList.find(name);
    if (it == allList.end()) continue;
    BaseWindow* window = it->second.Get();
    if (window == nullptr) continue;
    WindowInfo* info = window->windowInfo();
    if ((info ? info->group : 0) == group) window->CloseWindow();
  }
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform& winTR) {
  // Masks that went with their scene (their windows went with it) leave the pool.
  std::erase_if(maskItemViewList, [](const std::unique_ptr<MaskItemView>& m) { return m->ItemGO() == nullptr; });
  MaskItemView* view = nullptr;
  for (auto& m : maskItemViewList) {
    if (m->State() == UIMaskState::None) {
      view = m.get();
      break;
    }
  }
  if (view == nullptr) {
    auto prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    // Without the mask template the window simply opens without a dimmer (the loader logged why).
    if (!prefab) return nullptr;
    maskItemViewList.push_back(std::make_unique<MaskItemView>(prefab->Instantiate(winTR.parent())));
    view = maskItemViewList.back().get();
  }
  view->SetData(winTR);
  return view;
}

bool WindowMgr::IsOpen(const std::string& name) const {
  return std::find(openList.begin(), openList.end(), name) != openList.end();
}
