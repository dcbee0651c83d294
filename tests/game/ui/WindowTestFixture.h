// A UI root on a throwaway resource root, with window classes that record their hooks.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIComponents.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/WindowComponents.h"
#include "game/ui/WindowMgr.h"
#include "helpers/TempFolder.h"

// Gives window tests a fresh engine, a temporary resource folder and a UI root with four canvases,
// plus window classes that write their hooks to one shared log. The log is a function static, so
// it outlives each test and SetUp has to empty it. A test writes a template with WriteWindow and
// then asks WindowMgr for the class of that name, which ties three things together: the class, its
// registered component name and the file name.
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// Entries have the form "WinA.OnOpen", so hooks of several windows can be compared in one
// sequence.
template <class T>
class RecordingWindow : public BaseWindowWrapper<T> {
 public:
  void InitCtrl() override { Note("InitCtrl"); }
  void OnPreOpen() override { Note("OnPreOpen"); }
  void OnOpen() override { Note("OnOpen"); }
  void OnPreClose() override { Note("OnPreClose"); }
  // The note comes before the base call, so anything logged during the base close would follow it.
  void OnClose() override {
    Note("OnClose");
    BaseWindow::OnClose();
  }
  void InitMsg() override { Note("InitMsg"); }
  void ClearMsg() override { Note("ClearMsg"); }

 private:
  void Note(const char* hook) { HookLog().push_back(this->windowName() + "." + hook); }
};

// These are separate types because windows are looked up by type; two windows of one test cannot
// share a class.
class WinA : public RecordingWindow<WinA> {};
class WinB : public RecordingWindow<WinB> {};
class WinC : public RecordingWindow<WinC> {};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    // What an earlier test's windows left behind (failures remembered, windows, masks) goes too.
    WindowMgr::Instance() = WindowMgr{};
    HookLog().clear();
    engine::RegisterUIComponents();
    RegisterWindowComponents();
    engine::RegisterComponent<WinA>("WinA");
    engine::RegisterComponent<WinB>("WinB");
    engine::RegisterComponent<WinC>("WinC");
    // The two shared parts, the dimming mask and the empty-area button, are written for every
    // test, so a test about their absence must delete them.
    Write("ui/Prefab/WindowMask", R"({"name": "WindowMask", "components": [{"type": "UIRect"}, {"type": "Image"}]})");
    Write("ui/Prefab/WindowClose",
          R"({"name": "WindowClose", "components": [{"type": "UIRect"}, {"type": "Image"}, {"type": "Button"}]})");
    engine::Resources::SetRoot(folder_.path());
    std::string error;
    auto root = engine::Template::Parse(R"({
      "name": "UIRoot", "components": [{"type": "UIRootTwoD"}],
      "children": [
        {"name": "Normal", "components": [{"type": "Canvas", "sortingOrder": 0}]},
        {"name": "Modal", "components": [{"type": "Canvas", "sortingOrder": 1}]},
        {"name": "Tips", "components": [{"type": "Canvas", "sortingOrder": 2}]},
        {"name": "System", "components": [{"type": "Canvas", "sortingOrder": 3}]}
      ]})",
                                        "UIRoot.json", &error);
    // Stops here with the parser's message, since instantiating a null template would crash.
    ASSERT_TRUE(root) << error;
    root->Instantiate();
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  // A window template "ui/Win_<name>" with the given WindowInfo fields (a JSON object's inside).
  void WriteWindow(const std::string& name, const std::string& info = "") {
    // The name serves as file suffix, object name and component type, so it must be one registered
    // in SetUp. With "group": 2 as info the last component becomes {"type": "WindowInfo", "group":
    // 2}; with no info the comma is left out to keep the JSON valid.
    Write("ui/Win_" + name, R"({"name": ")" + name + R"(", "components": [{"type": ")" + name +
                                R"("}, {"type": "UIRect"}, {"type": "WindowInfo")" +
                                (info.empty() ? "" : ", " + info) + "}]}");
  }
  void Write(const std::string& path, const std::string& text) {
    auto file = folder_.path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller loads it. Writing the same path again replaces the old file.
    std::ofstream(file) << text;
  }
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(dt);
  }

  // Being a member, the folder lasts through TearDown, so its files are still there while the
  // engine resets.
  testing_support::TempFolder folder_;
};
