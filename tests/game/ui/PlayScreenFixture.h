// The real start scene on a headless screen with touches: start-up runs into play with the main window open.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/GameComponents.h"
#include "game/ui/MainWindow.h"

namespace testing_support {

// Boots the engine singleton with this fixture's headless platform and event system, loads the
// start scene and steps frames until the main window has reported itself open. The helpers then
// work in pairs of state and time: a pointer change goes to the platform, and a frame is run so
// that the game can react to it. The engine outlives the fixture, so TearDown has to take the
// borrowed platform and router away again.
class PlayScreenTest : public ::testing::Test {
 protected:
  explicit PlayScreenTest(glm::ivec2 size = {1080, 1920}) : platform_(size) {}

  void SetUp() override {
    engine::Prefs::Reset();
    BeforeStart();
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPlatform(&platform_);
    e.SetPointerRouter(&events_);
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    RegisterGameComponents();
    ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
    Frames(1);
    window_ = MainWindow::Instance();
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(window_->hasOpen);
    Frames(2);  // the layout settles
  }
  void TearDown() override {
    engine::Engine& e = engine::Engine::Get();
    // Reset runs while the platform and router are still attached; the pointers are cleared after
    // it because both objects are members that die with the fixture.
    e.Reset();
    e.SetPointerRouter(nullptr);
    e.SetPlatform(nullptr);
    engine::Screen::SetSafeInsets({});
  }
  // Runs before the scene loads (a save to start from, screen insets).
  virtual void BeforeStart() {}

  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(dt);
  }
  // Rounds to the nearest frame at 60 per second: 0.51 s is 30.6 frames and gives 31.
  static void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

  // The centre of a UI element on screen, in pixels.
  static glm::vec2 Centre(engine::SceneObject* go) {
    auto* rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
    // A null object or one without a rect gives a point off the screen instead of a crash.
    if (!rect) return {-1, -1};
    glm::vec3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their mean is the centre even for a turned rect.
    return glm::vec2(c[0] + c[2]) * 0.5f;
  }
  template <class C>
  static glm::vec2 Centre(C* component) {
    return Centre(component ? &component->gameObject() : nullptr);
  }

  void Tap(glm::vec2 at) {
    platform_.PointerDown(at);
    Frames(1);
    platform_.PointerUp(at);
    Frames(1);
  }
  // The finger stays down at the end, so a test can look at the drag in progress before it calls
  // Lift. Moves land at 1/6, 2/6 and so on, the last exactly on the target.
  void DragPath(glm::vec2 from, glm::vec2 to, int steps = 6) {
    platform_.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      platform_.Drag(from + (to - from) * (float(i) / float(steps)));
      Frames(1);
    }
  }
  void Lift(glm::vec2 at) {
    platform_.PointerUp(at);
    Frames(1);
  }

  engine::HeadlessPlatform platform_;
  engine::UIEventSystem events_;
  MainWindow* window_ = nullptr;
};

}  // namespace testing_support
