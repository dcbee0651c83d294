// Game states: window groups across switches, repeated switches and the background scene load.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/BattleMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/core/Send.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/UIRootTwoD.h"
#include "tests/game/ui/WindowTestFixture.h"

using engine::LogLevel;

namespace {

// Notes the frame number with each progress value, so a test can check when a message came as well
// as what it said.
class ProgressListener {
 public:
  void OnProgress(const MsgArgs& args) { frames.push_back({engine::Time::frameCount(), MsgArg<float>(args, 0)}); }
  std::vector<std::pair<int64_t, float>> frames;
};

}  // namespace

// Adds the loading window to the common window setup. Its component name and its window data have
// to exist before a switch to Loading can open it, and the base SetUp has to run before either is
// added.
class GameStateTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::RegisterComponent<LoadingWindow>("LoadingWindow");
    WriteWindow("LoadingWindow", R"("group": 1)");
  }
};

TEST_F(GameStateTest, SwitchingToTheSameStateLogsOnceAndReopens) {
  engine::LogCapture log;
  auto& states = GameStateMgr::Instance();
  states.SwitchState(GameState::Loading);
  states.SwitchState(GameState::Loading);
  // The first call comes from another state and logs nothing. The second logs the error but is
  // still carried out.
  EXPECT_EQ(log.Count(LogLevel::Error, "The Same State, Please Check Code"), 1);
  // A single entry shows that the window was closed and opened again and not listed twice.
  EXPECT_EQ(WindowMgr::Instance().openList, (std::vector<std::string>{"LoadingWindow"}));
  // The repeated switch also moves the current state into preState, so both now hold Loading.
  EXPECT_EQ(states.preState, GameState::Loading);
}

// No frame runs between the two switches, so closing must work on a window that was opened in the
// same frame.
TEST_F(GameStateTest, LoadingThenMainInOneFrameClosesTheLoadingWindow) {
  auto& states = GameStateMgr::Instance();
  states.SwitchState(GameState::Loading);
  states.SwitchState(GameState::Main);
  EXPECT_FALSE(LoadingWindow::Instance()->hasOpen);
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
}

TEST_F(GameStateTest, AWindowOutsideTheStateGroupsSurvivesEverySwitch) {
  // Group 5 belongs to none of the states visited below, so none of the switches may close this
  // window.
  WriteWindow("WinA", R"("group": 5)");
  WindowMgr::Instance().OpenWindow<WinA>();
  for (GameState s : {GameState::Loading, GameState::Main, GameState::Battle, GameState::GameOver, GameState::None}) {
    GameStateMgr::Instance().SwitchState(s);
  }
  EXPECT_TRUE(WinA::Instance()->hasOpen);
}

TEST_F(GameStateTest, AnUndefinedStateIsLoggedAndStored) {
  engine::LogCapture log;
  // The cast gives a value with no case of its own. It is logged, but curState takes it all the
  // same and does not fall back to None.
  GameStateMgr::Instance().SwitchState(static_cast<GameState>(9));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Undefined:9"));
  EXPECT_EQ(GameStateMgr::Instance().curState, static_cast<GameState>(9));
}

TEST_F(GameStateTest, BackgroundLoadReportsEachFrameAndSwitchesOnce) {
  Write("Scenes/Next", R"({"name": "Next", "children": [{"name": "Ground"}]})");
  ProgressListener listener;
  Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack::Bind(&listener, &ProgressListener::OnProgress));
  engine::SceneObject* old = engine::SceneObject::Create("OldSceneThing");
  // The Ref turns false once the object is destroyed, so it can be tested after the load, when the
  // raw pointer may no longer be used.
  engine::Ref<engine::SceneObject> oldRef(old);

  Frames(1);
  const int64_t callFrame = engine::Time::frameCount();
  LoadSceneMgr::Instance().LoadScene("Scenes/Next", GameState::Battle, false);
  // LoadScene enters Loading before it returns; the requested Battle state waits until the load is
  // done.
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
  ASSERT_EQ(listener.frames.size(), 1u);
  EXPECT_EQ(listener.frames[0].first, callFrame) << "the first progress comes in the frame of the call";

  // Counts the frames until Battle is reached, ten at most. If that never happens the value stays
  // -1 and the assertion after the loop fails instead of hanging.
  int switchedAt = -1;
  for (int i = 0; i < 10 && switchedAt < 0; ++i) {
    Frames(1);
    if (GameStateMgr::Instance().curState == GameState::Battle) switchedAt = i;
  }
  ASSERT_GE(switchedAt, 0);
  // Starts at 1, since each message is compared with the one before it. Progress stays below 1
  // throughout: completion shows as the change of state and not as a final message.
  for (size_t i = 1; i < listener.frames.size(); ++i) {
    EXPECT_EQ(listener.frames[i].first, listener.frames[i - 1].first + 1) << "one message a frame";
    EXPECT_LT(listener.frames[i].second, 1.0f);
  }
  const size_t messages = listener.frames.size();
  Frames(5);
  // Five more frames add no message, so reporting ends with the switch.
  EXPECT_EQ(listener.frames.size(), messages);
  // A second switch to Battle would have moved Battle into preState, as repeated switches do.
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading) << "switched exactly once";
  EXPECT_FALSE(oldRef) << "the old scene is gone";
  EXPECT_NE(engine::World::Get().FindObjectByName("Ground"), nullptr);
  EXPECT_NE(UIRootTwoD::Instance(), nullptr) << "the UI root survives the load";
}
