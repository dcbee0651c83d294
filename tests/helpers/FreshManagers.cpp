// Every test starts with the game's managers as a new process finds them, so the whole suite also runs
// in one process, in any order: after each test the scene is torn down and every manager started over.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "game/SDKBundle/AnalyticsManager.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/core/ISingleton.h"
#include "game/gameplay/MainWindowHooks.h"

namespace {

class FreshManagers : public ::testing::EmptyTestEventListener {
  // The sound output is chosen once per process: a run of several tests takes the silent one, so
  // whichever test comes first chooses nothing for the others (the real device's test then skips).
  void OnTestProgramStart(const ::testing::UnitTest& unit) override {
    if (unit.test_to_run_count() > 1) engine::AudioDevice::UseSilent();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(nullptr);
    e.SetPointerRouter(nullptr);
    e.SetRenderer(nullptr);
    e.Reset();
    e.SetPhysics(&engine::PhysicsWorld::Get());  // where a new process has it once the world exists
    ISingleton::RenewAll();
    // The water gauge the play screen opens with: full, no red marker, as a new process has it.
    MainWindowHooks::ChangeWaterFill(1.0f);
    MainWindowHooks::ShowRed(false);
    AnalyticsManager::Shutdown();
    SDKBundle::ForgetSettings();
    engine::Prefs::Reset();
  }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshManagers);
  return true;
}();

}  // namespace
