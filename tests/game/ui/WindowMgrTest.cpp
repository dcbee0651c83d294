// Window framework: hook order, open/close rules, groups, animations, masks and failures.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TransparencyGroup.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/ui/WindowTestFixture.h"

using engine::LogLevel;
using Hooks = std::vector<std::string>;

// Drives WindowMgr with windows built from JSON templates and checks what can be seen from
// outside: the recorded hooks, the open list, the order of objects on the canvas and the logged
// errors. Asking for a window's Instance already creates it, hidden, so creation and opening can
// be checked apart. Animated cases step frames of 1/60 s against an animTime of 0.3 s, which is 18
// frames, and look just before and just after that point. Tests often clear the hook log midway so
// that the comparison covers only the last action.
TEST_F(WindowTest, HooksRunInOrderAtCreationOpenAndClose) {
  WriteWindow("WinA");
  WinA* a = WinA::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(HookLog(), (Hooks{"WinA.InitCtrl"}));
  EXPECT_FALSE(a->gameObject().activeSelf()) << "a created window starts hidden";
  EXPECT_EQ(a->gameObject().name(), "Win_WinA");
  EXPECT_EQ(a->transform().parent(), &UIRootTwoD::Instance()->normalCanvas->transform());

  WindowMgr::Instance().OpenWindow<WinA>();
  EXPECT_EQ(HookLog(), (Hooks{"WinA.InitCtrl", "WinA.OnPreOpen", "WinA.InitMsg", "WinA.OnOpen"}));
  EXPECT_TRUE(a->gameObject().activeSelf());

  HookLog().clear();
  WindowMgr::Instance().CloseWindow<WinA>();
  // Messages are dropped before OnPreClose, whereas on opening they are hooked up after OnPreOpen.
  EXPECT_EQ(HookLog(), (Hooks{"WinA.ClearMsg", "WinA.OnPreClose", "WinA.OnClose"}));
  EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(WindowTest, OpeningAnOpenWindowDoesNothing) {
  WriteWindow("WinA");
  WriteWindow("WinB");
  auto& mgr = WindowMgr::Instance();
  mgr.OpenWindow<WinA>();
  mgr.OpenWindow<WinB>();
  // The sibling index decides what is drawn on top, so keeping it shows that a repeated open does
  // not bring WinA in front of WinB.
  const int siblingBefore = WinA::Instance()->transform().GetSiblingIndex();
  HookLog().clear();
  mgr.OpenWindow<WinA>();
  EXPECT_TRUE(HookLog().empty());
  EXPECT_EQ(mgr.openList, (Hooks{"WinA", "WinB"}));
  EXPECT_EQ(WinA::Instance()->transform().GetSiblingIndex(), siblingBefore);
}

TEST_F(WindowTest, ClosingANeverCreatedWindowCreatesItHidden) {
  WriteWindow("WinA");
  // The close looks the window up by type, and that lookup creates it; no close hook runs because
  // it was not open.
  WindowMgr::Instance().CloseWindow<WinA>();
  EXPECT_EQ(HookLog(), (Hooks{"WinA.InitCtrl"}));
  ASSERT_TRUE(WindowMgr::Instance().allList.count("WinA"));
  EXPECT_FALSE(WinA::Instance()->hasOpen);
  EXPECT_FALSE(WinA::Instance()->gameObject().activeSelf());
}

TEST_F(WindowTest, OpeningAGroupClosesTheOthersOfThatGroupFirst) {
  WriteWindow("WinA", R"("group": 2)");
  WriteWindow("WinB", R"("group": 2)");
  WriteWindow("WinC");  // group 0: never closed this way
  auto& mgr = WindowMgr::Instance();
  mgr.OpenWindow<WinA>();
  mgr.OpenWindow<WinC>();
  HookLog().clear();
  mgr.OpenWindow<WinB>();
  // WinB is created (found by name) first, then its group is cleared, then it opens.
  EXPECT_EQ(HookLog(), (Hooks{"WinB.InitCtrl", "WinA.ClearMsg", "WinA.OnPreClose", "WinA.OnClose", "WinB.OnPreOpen",
                              "WinB.InitMsg", "WinB.OnOpen"}));
  EXPECT_EQ(mgr.openList, (Hooks{"WinC", "WinB"}));

  // Group 0 is only exempt when another window opens. Asked for directly, it is closed like any
  // other group, and WinC goes.
  mgr.CloseGroupWindow(0);
  EXPECT_EQ(mgr.openList, (Hooks{"WinB"}));
}

TEST_F(WindowTest, ReopenDuringACloseStopsThatClose) {
  WriteWindow("WinA", R"("openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.3)");
  auto& mgr = WindowMgr::Instance();
  mgr.OpenWindow<WinA>();
  // Half a second lets the 0.3 s opening finish, so the close below starts from a fully open
  // window.
  Frames(30);
  mgr.CloseWindow<WinA>();
  Frames(5);
  // ClearMsg and OnPreClose have already run by now, five frames into the close; clearing them
  // leaves OnClose as the one hook a surviving close could still add.
  HookLog().clear();
  mgr.OpenWindow<WinA>();
  // 40 frames are 0.67 s, long enough for both the new opening and the old close to have ended, so
  // a late OnClose or a hidden window would show here.
  Frames(40);
  EXPECT_EQ(HookLog(), (Hooks{"WinA.OnPreOpen", "WinA.InitMsg", "WinA.OnOpen"})) << "the stopped close never ran OnClose";
  EXPECT_TRUE(WinA::Instance()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(WinA::Instance()->transform().localScale().x, 1.0f);
}

TEST_F(WindowTest, ScaleAndAlphaOpensWithBothAndReportsOnTheScaleTween) {
  WriteWindow("WinA", R"("openAnimType": "ScaleAndAlpha", "closeAnimType": "ScaleAndAlpha", "animTime": 0.3)");
  WindowMgr::Instance().OpenWindow<WinA>();
  WinA* a = WinA::Instance();
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0.0f);
  Frames(9);  // 0.15 s: half way in time, three quarters with the quadratic ease-out
  EXPECT_NEAR(a->transform().localScale().x, 0.75f, 0.02f);
  EXPECT_NEAR(a->canvasGroup->alpha(), 0.75f, 0.02f);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "WinA.OnOpen"), 0);
  // 19 frames in all are 0.317 s, just past the end. Two tweens finish, yet OnOpen must be counted
  // once, so only one of them may report.
  Frames(10);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "WinA.OnOpen"), 1);
  EXPECT_FLOAT_EQ(a->transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1.0f);
}

TEST_F(WindowTest, PositionSlidesBetweenParkedAndOpenPlaces) {
  WriteWindow("WinA",
              R"("openAnimType": "Position", "closeAnimType": "Position", "animTime": 0.3,
                 "defaultPos": [0, -2000, 0], "openPos": [0, 100, 0])");
  WindowMgr::Instance().OpenWindow<WinA>();
  WinA* a = WinA::Instance();
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, -2000.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, 100.0f);
  a->transform().SetLocalPosition({0, 555, 0});  // wherever it is, the close starts from the open place
  WindowMgr::Instance().CloseWindow<WinA>();
  // Checked before any frame runs: the close puts the window at openPos at once, replacing the 555
  // set above, and only then slides.
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, 100.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, -2000.0f);
  EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(WindowTest, ACloseWhilePausedFinishesOnRealTime) {
  WriteWindow("WinA", R"("closeAnimType": "Alpha", "animTime": 0.3)");
  WindowMgr::Instance().OpenWindow<WinA>();
  // With scaled time standing still, a tween that used it would never end and the window would
  // stay on screen.
  engine::Time::SetTimeScale(0.0f);
  WindowMgr::Instance().CloseWindow<WinA>();
  Frames(17);  // 0.283 s of real time
  EXPECT_TRUE(WinA::Instance()->gameObject().activeSelf());
  // 19 frames are 0.317 s, past the 0.3 s animation.
  Frames(2);
  EXPECT_FALSE(WinA::Instance()->gameObject().activeSelf());
  EXPECT_EQ(HookLog().back(), "WinA.OnClose");
}

TEST_F(WindowTest, MasksLieDirectlyBeneathTheirWindows) {
  WriteWindow("WinA", R"("mask": true)");
  WriteWindow("WinB", R"("mask": true)");
  auto& mgr = WindowMgr::Instance();
  mgr.OpenWindow<WinA>();
  mgr.OpenWindow<WinB>();
  engine::Transform& canvas = UIRootTwoD::Instance()->normalCanvas->transform();
  std::vector<std::string> order;
  for (int i = 0; i < canvas.childCount(); ++i) order.push_back(canvas.GetChild(i)->gameObject().name());
  EXPECT_EQ(order, (Hooks{"Mask", "Win_WinA", "Mask", "Win_WinB"}))
      << "the later window's mask covers the earlier window";
  ASSERT_NE(WinB::Instance()->mask, nullptr);
  // Taken before the close, which clears the window's mask pointer while the mask object itself
  // lives on, hidden.
  engine::SceneObject* maskB = WinB::Instance()->mask->ItemGO();

  mgr.CloseWindow<WinB>();
  EXPECT_EQ(WinB::Instance()->mask, nullptr);
  EXPECT_FALSE(maskB->activeSelf());
  mgr.OpenWindow<WinB>();
  // Two masks were made for two windows. A third entry would mean that the reopen built a new one
  // instead of reusing the free one.
  EXPECT_EQ(WindowMgr::Instance().maskItemViewList.size(), 2u) << "a freed mask is lent again";
}

// The interrupted close never releases its mask: the reopen must take that one up again, or the
// first stays shown for good, dimming the screen and catching touches.
TEST_F(WindowTest, ReopenDuringACloseKeepsOneMask) {
  WriteWindow("WinA", R"("mask": true, "openAnimType": "Scale", "closeAnimType": "Scale", "animTime": 0.3)");
  auto& mgr = WindowMgr::Instance();
  mgr.OpenWindow<WinA>();
  Frames(30);
  mgr.CloseWindow<WinA>();
  Frames(5);
  mgr.OpenWindow<WinA>();
  Frames(30);

  auto shownMasks = [&] {
    int shown = 0;
    // A mask counts if it is visible or still marked as in use, so one that is hidden but never
    // given back is caught as well.
    for (const auto& m : mgr.maskItemViewList) shown += m->ItemGO()->activeSelf() || m->State() == UIMaskState::Use;
    return shown;
  };
  EXPECT_EQ(mgr.maskItemViewList.size(), 1u);
  EXPECT_EQ(shownMasks(), 1);
  engine::Transform& canvas = UIRootTwoD::Instance()->normalCanvas->transform();
  // One mask and one window; a leftover mask would make it three.
  ASSERT_EQ(canvas.childCount(), 2);
  EXPECT_EQ(canvas.GetChild(0)->gameObject().name(), "Mask");
  EXPECT_EQ(canvas.GetChild(1)->gameObject().name(), "Win_WinA");

  mgr.CloseWindow<WinA>();
  // Masks are given back when the close animation ends, so the count is taken after 0.5 s.
  Frames(30);
  EXPECT_EQ(shownMasks(), 0) << "a closed window leaves no mask behind";
}

TEST_F(WindowTest, EmptyAreaCloseSitsBehindTheContentAndCloses) {
  WriteWindow("WinA", R"("closeOnEmpty": true)");
  WinA* a = WinA::Instance();
  ASSERT_TRUE(a->emptyClose);
  // Child 0 is drawn first, so the catching area lies under the window's other children and they
  // get touches before it.
  EXPECT_EQ(a->transform().GetChild(0)->gameObject().name(), "EmptyClose");
  WindowMgr::Instance().OpenWindow<WinA>();
  // Fires the click handler directly, so this covers the wiring to the close and not the hit test.
  a->emptyClose->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(a->hasOpen);
}

TEST_F(WindowTest, MissingTemplatesAreReportedOnceAndNotRetried) {
  engine::LogCapture log;
  WindowMgr::Instance().OpenWindow<WinA>();
  WindowMgr::Instance().OpenWindow<WinA>();
  // The first message says that the window's resource could not be obtained. It comes once for two
  // opens, while the failed open itself is reported on both calls.
  EXPECT_EQ(log.Count(LogLevel::Error, "无法获得窗口WinA资源！"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "open window fail window is null WinA"), 2);
  WriteWindow("WinA");  // appearing later changes nothing: the failure is remembered
  WindowMgr::Instance().OpenWindow<WinA>();
  EXPECT_EQ(log.Count(LogLevel::Error, "无法获得窗口WinA资源！"), 1);
}

TEST_F(WindowTest, AWindowThatWentWithItsObjectIsMadeAgainOnOpen) {
  WriteWindow("WinA");
  auto& mgr = WindowMgr::Instance();
  mgr.OpenWindow<WinA>();
  engine::SceneObject::Destroy(&WinA::Instance()->gameObject());
  // Destroy only marks the object; running a frame lets the removal happen before the window is
  // opened again.
  Frames(1);
  HookLog().clear();
  engine::LogCapture log;
  mgr.OpenWindow<WinA>();
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0) << "a destroyed window is not a failed one";
  ASSERT_NE(WinA::Instance(), nullptr);
  EXPECT_TRUE(WinA::Instance()->gameObject().activeSelf());
  // InitCtrl appears again, which shows that a new window was built and not the old one reused.
  EXPECT_EQ(HookLog(), (Hooks{"WinA.InitCtrl", "WinA.OnPreOpen", "WinA.InitMsg", "WinA.OnOpen"}));
  EXPECT_EQ(mgr.openList, (Hooks{"WinA"})) << "named once";
}

TEST_F(WindowTest, TemplateWithoutAWindowComponentIsRefused) {
  Write("ui/Win_WinA", R"({"name": "WinA", "components": [{"type": "UIRect"}]})");
  engine::LogCapture log;
  EXPECT_EQ(WinA::Instance(), nullptr);
  // The message says that the prefab lacks the matching script. The template itself loads, so this
  // is a different failure from a missing file.
  EXPECT_TRUE(log.Has(LogLevel::Error, "预制上没有挂对应的脚本:WinA"));
}

TEST_F(WindowTest, CustomAnimationLogsAndRunsTheHookAtOnce) {
  WriteWindow("WinA", R"("openAnimType": "Custom")");
  engine::LogCapture log;
  WindowMgr::Instance().OpenWindow<WinA>();
  // The text means "not implemented". No frame is run before the next check, so OnOpen must come
  // within the OpenWindow call.
  EXPECT_TRUE(log.Has(LogLevel::Error, "未实现"));
  EXPECT_EQ(HookLog().back(), "WinA.OnOpen");
}

TEST_F(WindowTest, WithoutTheMaskTemplateAWindowOpensUndimmed) {
  // SetUp wrote this template, so it has to be deleted, and the cache cleared in case it was
  // already loaded.
  std::filesystem::remove(folder_.path() / "ui/Prefab/WindowMask.json");
  engine::Resources::ClearCache();
  WriteWindow("WinA", R"("mask": true)");
  engine::LogCapture log;
  WindowMgr::Instance().OpenWindow<WinA>();
  EXPECT_TRUE(WinA::Instance()->hasOpen);
  EXPECT_EQ(WinA::Instance()->mask, nullptr);
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "ui/Prefab/WindowMask"));
}

TEST_F(WindowTest, ASecondUIRootRemovesItself) {
  UIRootTwoD* first = UIRootTwoD::Instance();
  std::string error;
  auto second = engine::Template::Parse(R"({"name": "UIRoot2", "components": [{"type": "UIRootTwoD"}]})", "r.json", &error);
  engine::LogCapture log;
  engine::SceneObject* obj = second->Instantiate();
  EXPECT_TRUE(log.Has(LogLevel::Info, " UIRoot2D Already Awaked !!! "));
  // The second root is only marked for removal at this point, and it must not have replaced the
  // first as the shared instance.
  EXPECT_TRUE(obj->isDestroyPending());
  EXPECT_EQ(UIRootTwoD::Instance(), first);
}
