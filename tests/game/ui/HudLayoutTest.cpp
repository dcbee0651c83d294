// The play screen reads on phones and tablets: the HUD inside the safe area, nothing overlapping, text big enough.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/LevelIncome.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/AnimText.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/game/ui/PlayScreenFixture.h"

namespace {

// One device the test runs on: its resolution in pixels and the margins the HUD must keep clear
// of.
struct Screen {
  const char* name;
  glm::ivec2 size;
  engine::ScreenInsets insets;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Screen;
// without it a failing case prints raw bytes instead of the name.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// An axis-aligned rectangle in screen pixels, y growing upwards; lo must not exceed hi on either
// axis.
struct Box {
  glm::vec2 lo, hi;
  // The slack forgives rounding at an edge: against a bound of 0, a lo.x of -0.4 passes and -0.6
  // fails.
  bool Inside(const Box& o, float slack = 0.5f) const {
    return lo.x >= o.lo.x - slack && lo.y >= o.lo.y - slack && hi.x <= o.hi.x + slack && hi.y <= o.hi.y + slack;
  }
  // Strict comparisons let neighbours touch: 0..10 and 10..20 share an edge and do not overlap.
  bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// Corners 0 and 2 lie on one diagonal; min and max order them into lo and hi. The transform must
// carry a UIRect, as the result is dereferenced.
Box BoxOf(engine::Transform* t) {
  glm::vec3 c[4];
  t->gameObject().GetComponent<engine::UIRect>()->GetWorldCorners(c);
  return {glm::min(glm::vec2(c[0]), glm::vec2(c[2])), glm::max(glm::vec2(c[0]), glm::vec2(c[2]))};
}

class HudLayout : public testing_support::PlayScreenTest, public ::testing::WithParamInterface<Screen> {
 protected:
  HudLayout() : PlayScreenTest(GetParam().size) {}
  void BeforeStart() override { engine::Screen::SetSafeInsets(GetParam().insets); }
  engine::Transform* Find(const char* path) { return window_->transform().Find(path); }
};

TEST_P(HudLayout, HudSitsInTheSafeAreaApartAndReadable) {
  const Screen& s = GetParam();
  const Box safe{{float(s.insets.left), float(s.insets.bottom)},
                 {float(s.size.x - s.insets.right), float(s.size.y - s.insets.top)}};
  // The counters and the side buttons with their labels (a label may lie over its own button).
  const std::string hud[] = {"Root/Gold", "Root/imgHumanBg", "Root/imgWaterFillBg", "Root/MetaBar/btnPause",
                             "Root/MetaBar/btnShop", "Root/MetaBar/btnShop/Label", "Root/MetaBar/btnSign",
                             "Root/MetaBar/btnSign/Label", "Root/MetaBar/btnSettings",
                             "Root/MetaBar/btnSettings/Label"};
  for (const std::string& a : hud) {
    ASSERT_NE(Find(a.c_str()), nullptr) << a;
    EXPECT_TRUE(BoxOf(Find(a.c_str())).Inside(safe)) << a << " leaves the safe area";
    for (const std::string& b : hud) {
      if (a == b || a.starts_with(b + "/") || b.starts_with(a + "/")) continue;
      EXPECT_FALSE(BoxOf(Find(a.c_str())).Overlaps(BoxOf(Find(b.c_str())))) << a << " over " << b;
    }
  }
  // Text drawn at least this many pixels tall reads at arm's length on a phone.
  const float scale = window_->transform().lossyScale().x;
  EXPECT_GE(window_->txtGold->fontSize() * scale, 36.0f);

  // Every panel fits the safe area, with its buttons big enough for a thumb (48 dp: 144 canvas units).
  for (AreaType type : {AreaType::FireEngine, AreaType::Elevator}) {
    window_->ShowLevelUpButton(type);
    Seconds(0.5f);
    engine::Transform* panel = type == AreaType::FireEngine ? window_->itemViewRoot : &window_->singleBtnRoot->transform();
    EXPECT_TRUE(BoxOf(panel).Inside(safe)) << "panel " << int(type);
    engine::Button* close = type == AreaType::FireEngine ? window_->btnCloseMul : window_->btnCloseSingle;
    EXPECT_TRUE(BoxOf(&close->transform()).Inside(safe)) << "close button " << int(type);
    const Box buy = BoxOf(&window_->singleItemView->btnData->transform());
    EXPECT_GE(std::min(buy.hi.x - buy.lo.x, buy.hi.y - buy.lo.y), 144.0f * scale - 0.5f) << "buy button " << int(type);
    const Box shut = BoxOf(&close->transform());
    EXPECT_GE(std::min(shut.hi.x - shut.lo.x, shut.hi.y - shut.lo.y), 144.0f * scale - 0.5f) << "close button " << int(type);
    window_->CloseLevelUpButton();
    Seconds(0.5f);
  }
}

// The ink of a text as its canvas last drew it, on screen.
Box InkOf(engine::Text* text) {
  auto* rect = text->gameObject().GetComponent<engine::UIRect>();
  glm::vec3 c[4];
  rect->GetWorldCorners(c);
  const float scale = text->transform().lossyScale().x;
  const engine::Rect r = rect->rect();
  Box ink{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& g : text->layout().glyphs()) {
    ink.lo = glm::min(ink.lo, glm::vec2(c[0]) + (g.min - r.min) * scale);
    ink.hi = glm::max(ink.hi, glm::vec2(c[0]) + (g.max - r.min) * scale);
  }
  return ink;
}

TEST_P(HudLayout, TheWonLevelsCoinAndPayStandApartCentredInThePanel) {
  for (int32_t pay : {7, 709, 70909}) {
    SCOPED_TRACE(pay);
    LevelIncome::Instance().Reset();
    CurrencyMgr::Instance().AddGold(pay);
    LevelIncome::Instance().EndLevel();
    WindowMgr::Instance().OpenWindow<GameOverWindow>();
    Seconds(2.0f);  // grown in and counted up
    GameOverWindow* win = GameOverWindow::Instance();
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->imgCoin, nullptr);
    ASSERT_EQ(win->txtGold->text(), "+" + std::to_string(pay));
    // Laid out as the screen draws it, at this screen's scale.
    engine::UIMesh mesh;
    win->gameObject().GetComponentInParent<engine::Canvas>()->BuildMesh(mesh);
    const Box coin = BoxOf(&win->imgCoin->transform());
    const Box number = InkOf(win->txtGold);
    const Box panel = BoxOf(win->transform().Find("Root/win"));
    const float px = float(GetParam().size.x) / 1080.0f;
    EXPECT_GE(number.lo.x - coin.hi.x, 12.0f * px) << "the coin touches the number";
    EXPECT_TRUE(coin.Inside(panel) && number.Inside(panel));
    EXPECT_NEAR((coin.lo.x + number.hi.x) * 0.5f, (panel.lo.x + panel.hi.x) * 0.5f, 24.0f * px) << "centred";
    WindowMgr::Instance().CloseWindow<GameOverWindow>();
    Seconds(0.5f);
  }
}

// Standing at the watering car's station before the car is bought: the close-up shows the bay, with the
// see-through car in it, on screen beside the figure rather than behind it or out of the picture.
TEST_P(HudLayout, TheWateringCarsCloseUpShowsItsBayBesideTheFigure) {
  PlayerMgr& player = PlayerMgr::Instance();
  engine::SceneObject* zone = engine::World::Get().FindObjectByName("WateringCarZone");
  ASSERT_NE(zone, nullptr);
  player.trPlayer->SetPosition(zone->transform().position());
  Seconds(1.0f);  // the zone opens the panel and the camera swings in
  ASSERT_TRUE(window_->IsLevelUpShown());
  engine::SceneObject* ghost = LevelMgr::Instance().goGhost.Get();
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(ghost->activeInHierarchy());
  const engine::Camera* camera = player.camera.Get();
  const glm::vec2 size(GetParam().size);
  const glm::vec3 bay = camera->WorldToScreenPoint(ghost->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 figure = camera->WorldToScreenPoint(player.trPlayer->position() + glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_GT(bay.z, 0.0f) << "in front of the camera";
  EXPECT_TRUE(bay.x > 0.0f && bay.x < size.x && bay.y > 0.0f && bay.y < size.y) << bay.x << ", " << bay.y;
  EXPECT_GT(std::abs(bay.x - figure.x), 0.12f * size.x) << "not hidden behind the figure";
}

// gtest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(Screen{"Phone1080x1920", {1080, 1920}, {}},
                                           Screen{"Phone720x1280", {720, 1280}, {}},
                                           Screen{"NotchedPhone1080x2400", {1080, 2400}, {0, 48, 0, 110}},
                                           Screen{"Tablet1536x2048", {1536, 2048}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
