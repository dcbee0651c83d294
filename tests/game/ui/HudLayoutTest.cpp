// The play screen reads on phones and tablets: the HUD inside the safe area, nothing overlapping, text big enough.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/PlayScreenFixture.h"

namespace {

struct Screen {
  const char* name;
  glm::ivec2 size;
  engine::ScreenInsets insets;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

struct Box {
  glm::vec2 lo, hi;
  bool Inside(const Box& o, float slack = 0.5f) const {
    return lo.x >= o.lo.x - slack && lo.y >= o.lo.y - slack && hi.x <= o.hi.x + slack && hi.y <= o.hi.y + slack;
  }
  bool Overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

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

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(Screen{"Phone1080x1920", {1080, 1920}, {}},
                                           Screen{"Phone720x1280", {720, 1280}, {}},
                                           Screen{"NotchedPhone1080x2400", {1080, 2400}, {0, 48, 0, 110}},
                                           Screen{"Tablet1536x2048", {1536, 2048}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
