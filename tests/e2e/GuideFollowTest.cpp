// A first level played by a player who reads only the screen: a finger held along the arrow the screen
// shows (the swipe hint's while one is up, else the goal pointer's), lifted while the gauge shows the hose
// at work or when nothing is shown, the glowing buy button of an open panel pressed, the won level's next
// button pressed. Runs only when BRIGADE_REPLAY_OUT names a file: the touches are recorded there, for
// `brigade --headless --seed 1 --size 1080x1920 --replay FILE` to play back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/GameComponents.h"
#include "game/bot/TouchFeed.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/MainWindow.h"
#include "tests/e2e/PlayThroughTouches.h"
#include "tests/helpers/TempFolder.h"

namespace {

using engine::PointerPhase;

bool Visible(const engine::Component* c) { return c != nullptr && c->gameObject().activeInHierarchy(); }

// Which way a drawn arrow points on screen (its sprite points up).
glm::vec2 Pointing(const engine::Transform& arrow) {
  const float a = glm::radians(arrow.eulerAngles().z);
  return {-std::sin(a), std::cos(a)};
}

TEST(GuideFollow, ReadingOnlyTheScreenWinsTheFirstLevel) {
  const char* out = std::getenv("BRIGADE_REPLAY_OUT");
  if (out == nullptr) GTEST_SKIP() << "set BRIGADE_REPLAY_OUT to a file to record the play";
  testing_support::TempFolder save;
  engine::Prefs::Reset();
  engine::Prefs::Use(engine::PrefsStore::Open(save.path()));
  engine::HeadlessPlatform screen({1080, 1920});
  TouchFeed feed(screen);
  ASSERT_TRUE(feed.Record(out));
  engine::UIEventSystem events;
  engine::Engine& e = engine::Engine::Get();
  e.Reset();
  e.SetPlatform(&feed);
  e.SetPointerRouter(&events);
  engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  engine::Random::Seed(1);
  RegisterGameComponents();
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));

  const glm::vec2 centre(540.0f, 1400.0f);  // above the panels
  const float reach = 300.0f;
  bool held = false;
  glm::vec2 at = centre;
  float lastFill = -1.0f;
  int wait = 0, tapped = 0;
  glm::vec3 lastPos(0.0f);
  int still = 0, detour = 0;
  glm::vec2 lastDir(0.0f, -1.0f);
  float side = 1.0f;
  const auto lift = [&] {
    if (held) feed.Push(PointerPhase::Up, at);
    held = false;
  };
  const auto hold = [&](glm::vec2 dir) {
    const glm::vec2 to = centre + glm::normalize(dir) * reach;
    if (!held) {
      feed.Push(PointerPhase::Down, centre);
      held = true;
      at = centre;
      return;
    }
    if (glm::distance(to, at) > 1.0f) feed.Push(PointerPhase::Drag, at = to);
  };
  const auto tap = [&](engine::Component* c) {
    lift();
    feed.Push(PointerPhase::Down, e2e::Play::Centre(c));
    at = e2e::Play::Centre(c);
    tapped = 2;
  };
  const int32_t level = LevelMgr::Instance().Level();
  bool won = false;
  for (int frame = 0; frame < 60 * 60 * 8 && !won; ++frame) {
    MainWindow* w = MainWindow::Instance();
    GameOverWindow* over = GameOverWindow::Instance();
    if (tapped > 0) {
      if (--tapped == 0) feed.Push(PointerPhase::Up, at);
      wait = 20;
    } else if (wait > 0) {
      --wait;
    } else if (over != nullptr && over->hasOpen && Visible(over->btnNext)) {
      won = true;
    } else if (w != nullptr && Visible(w->btnReward)) {
      tap(w->btnReward);
    } else if (w != nullptr && PlayerMgr::Instance().trPlayer) {
      // An open panel: its buy button pressed when it shows it can be; otherwise on, toward the square.
      engine::Button* buy = nullptr;
      if (Visible(w->singleItemView ? w->singleItemView->btnData : nullptr) && w->singleItemView->btnData->interactable()) {
        buy = w->singleItemView->btnData;
      }
      for (const auto& view : w->itemViewList) {
        if (Visible(view->btnData) && view->btnData->interactable()) buy = view->btnData;
      }
      const float fill = w->imgWaterFill->fillAmount();
      const bool spraying = lastFill >= 0.0f && fill < lastFill - 1e-5f;
      lastFill = fill;
      const engine::Transform* hintArrow = w->moveHint().shown() ? w->transform().Find("Root/Hint/Arrow") : nullptr;
      const bool swipeShown = hintArrow != nullptr && hintArrow->gameObject().activeSelf();
      const bool pointerShown = w->goalPointer().shown();
      const engine::Transform* pointer = w->transform().Find("GoalPointer");
      const glm::vec3 pos = PlayerMgr::Instance().trPlayer->position();
      still = held && glm::distance(pos, lastPos) < 1e-3f ? still + 1 : 0;
      lastPos = pos;
      if (buy != nullptr) {
        tap(buy);
      } else if (spraying) {
        lift();
      } else if (swipeShown || pointerShown) {
        glm::vec2 dir = swipeShown ? Pointing(*hintArrow) : Pointing(*pointer);
        // Walked into something: round it, as a thumb steers.
        if (still > 30) {
          detour = 60;
          side = -side;
          still = 0;
        }
        if (detour > 0) {
          --detour;
          dir = side * glm::vec2(dir.y, -dir.x);
        }
        hold(lastDir = dir);
      } else if (w->itemViewRoot->gameObject().activeSelf() || w->singleBtnRoot->gameObject().activeSelf()) {
        // Nothing to buy here: on the way the arrow showed last, or off the pad when that is blocked.
        if (still > 30) lastDir = -lastDir;
        hold(lastDir);
      } else if (!held || still > 30) {
        lift();  // nothing shown: wait and look again
        wait = 10;
      }
    }
    e.RunFrame();
  }
  lift();
  e.RunFrame();
  std::string error;
  EXPECT_TRUE(feed.FinishRecording(error)) << error;
  EXPECT_TRUE(won) << "the level was not won by following the screen";
  EXPECT_EQ(LevelMgr::Instance().Level(), level + 1);
  std::printf("followed the screen for %lld frames\n", static_cast<long long>(feed.frame()));
  e.Reset();
  e.SetPointerRouter(nullptr);
  e.SetPlatform(nullptr);
  engine::Prefs::Reset();
}

}  // namespace
