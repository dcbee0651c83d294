// The game played as a player plays it: the real start scene and templates on a headless screen, a save
// in a folder of its own, and a finger on the screen (press, steer, lift, tap) with frame-by-frame waits.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/GameComponents.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "tests/helpers/TempFolder.h"

namespace e2e {

// What a play-through looks at and how it waits, whatever screen it runs on.
struct Play {
  static PlayerMgr& P() { return PlayerMgr::Instance(); }
  static LevelMgr& L() { return LevelMgr::Instance(); }
  static glm::vec3 Pos() { return P().trPlayer->position(); }
  // Frames of a 60 Hz game clock.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(1.0f / 60.0f);
  }
  // Runs frames until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  static bool Until(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // The centre of a UI element on screen, in pixels; off screen when it has no rectangle.
  static glm::vec2 Centre(engine::Component* c) {
    auto* rect = c ? c->gameObject().GetComponent<engine::UIRect>() : nullptr;
    if (!rect) return {-1, -1};
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    return glm::vec2(corners[0] + corners[2]) * 0.5f;
  }
  // The drag, 300 pixels long, that walks the firefighter on the ground toward `to`. The camera looks
  // along -z: a drag up walks toward -z, a drag right toward -x.
  static glm::vec2 SteerToward(glm::vec3 to) {
    glm::vec2 d(to.x - Pos().x, to.z - Pos().z);
    if (glm::length(d) < 1e-3f) d = {0.0f, 1.0f};
    d = glm::normalize(d) * 300.0f;
    return glm::vec2(-d.x, -d.y);
  }
};

class PlayThroughTouches : public ::testing::Test, protected Play {
 protected:
  struct Setup {
    glm::ivec2 screen{1080, 1920};
    // Where the finger goes down for walks.
    glm::vec2 from{540.0f, 900.0f};
    // A real save file in a folder of the test's own; otherwise the in-memory store.
    bool saveOnFile = true;
  };
  PlayThroughTouches() : PlayThroughTouches(Setup{}) {}
  explicit PlayThroughTouches(Setup setup) : from_(setup.from), saveOnFile_(setup.saveOnFile), platform_(setup.screen) {}

  void SetUp() override {
    engine::Prefs::Reset();
    if (saveOnFile_) engine::Prefs::Use(engine::PrefsStore::Open(save_.path()));
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPlatform(&platform_);
    e.SetPointerRouter(&events_);
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    RegisterGameComponents();
  }
  void TearDown() override {
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    e.SetPointerRouter(nullptr);
    e.SetPlatform(nullptr);
    engine::Prefs::Reset();
  }

  void Tap(glm::vec2 at) {
    platform_.PointerDown(at);
    Frames(1);
    platform_.PointerUp(at);
    Frames(1);
  }
  // The finger goes down at `from_` and moves `by` pixels, and stays there.
  void Press(glm::vec2 by) {
    platform_.PointerDown(from_);
    Frames(1);
    platform_.Drag(from_ + by * 0.5f);
    Frames(1);
    platform_.Drag(from_ + by);
    Frames(1);
  }
  void Lift(glm::vec2 by) {
    platform_.PointerUp(from_ + by);
    Frames(1);
  }
  // A quick swipe: down, across `by` pixels, up.
  void Swipe(glm::vec2 by) {
    Press(by);
    Lift(by);
  }
  // Swipes in at the building front onto the ground floor's corridor; false when the walk in did not end.
  bool GoIn() {
    Press({0.0f, 300.0f});
    const bool inside = Until([] { return P().state == PlayerState::Building; }, 5.0f);
    Lift({0.0f, 300.0f});
    return inside && Until([] { return !P().isElevatorMove; }, 2.0f);
  }
  // Holds a drag along the corridor into `fire` and lets go inside it, then waits until it is out;
  // false when he never reached it or it did not go out.
  bool PutOut(const FireProxy& fire) {
    const glm::vec2 toward(fire.transform().position().x < Pos().x ? 250.0f : -250.0f, 0.0f);
    Press(toward);
    const bool reached = Until([&] { return P().fire.Get() == &fire; }, 3.0f);
    Lift(toward);
    return reached && Until([&] { return fire.isComplete; }, 5.0f);
  }
  // Walks on the ground toward `to` with the finger held and steered, as a player would, until
  // `arrived` holds; false when `seconds` ran out first.
  template <class F>
  bool WalkOnGround(glm::vec3 to, F arrived, float seconds) {
    glm::vec2 by = SteerToward(to);
    Press(by);
    bool done = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !(done = arrived()); ++i) {
      if (i % 6 == 0) {
        by = SteerToward(to);
        platform_.Drag(from_ + by);
      }
      Frames(1);
    }
    Lift(by);
    return done;
  }

  glm::vec2 from_;
  bool saveOnFile_;
  testing_support::TempFolder save_;
  engine::HeadlessPlatform platform_;
  engine::UIEventSystem events_;
};

}  // namespace e2e
