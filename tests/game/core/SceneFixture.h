// A clean engine for each game-spine test, with a frame helper.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace spine_test {

class SceneTest : public ::testing::Test {
 protected:
  // The engine is a single shared instance, so it is cleaned on both sides of a test: nothing
  // comes in from the test before or leaks into the next.
  void SetUp() override { Fresh(); }
  void TearDown() override { Fresh(); }

  static void Frame(float realDelta = 1.0f / 60.0f) { engine::Engine::Get().RunFrame(realDelta); }
  static void Frames(int n, float realDelta = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Frame(realDelta);
  }

 private:
  // Detaches the four services, then resets, so frames run without a platform, router, physics or
  // renderer.
  static void Fresh() {
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(nullptr);
    e.SetPointerRouter(nullptr);
    e.SetPhysics(nullptr);
    e.SetRenderer(nullptr);
    e.Reset();
  }
};

}  // namespace spine_test
