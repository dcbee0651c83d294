// UI rectangles: anchors and pivots resolved to pixels at several screen sizes, and transforms kept in step.
#include <iterator>
#include <vector>

#include "engine/core/TransformTweens.h"
#include "engine/core/Tween.h"
#include "UIFixture.h"

namespace ui_test {
namespace {

using engine::UIRect;

struct LayoutCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  int parent = -1;         // the case it hangs under; -1 for the canvas
  bool positioned = true;  // false leaves the anchored position unset, as most window templates do
};

// A reference-layout corner badge, a bottom bar stretched across, a centred panel and a stretched frame,
// then centred fills stretched over parents whose pivots sit on an edge or a corner.
const LayoutCase kCases[] = {
    {"corner badge", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 200}},
    {"centred panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400}},
    {"frame", {0, 0}, {1, 1}, {0, 1}, {10, -10}, {-20, -20}},
    {"badge fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 0, false},
    {"bar fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, false},
    {"frame inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 3, false},
};
constexpr size_t kCaseCount = std::size(kCases);

struct Screen {
  glm::ivec2 size;
  PixelBox expected[kCaseCount];  // per case, worked out by hand from the reference layout
};

// 1080x1920 is the reference; 720x1280 the same shape smaller; 1080x2400 a longer phone (extra height);
// 1536x2048 a wider tablet (scale 2048/1920, so the canvas is 1440 x 1920 units).
// The fills cover their parents exactly; the inset is 10 units in from the frame on every side.
const Screen kScreens[] = {
    {{1080, 1920},
     {{{960, 1840}, {1060, 1890}},
      {{20, 40}, {1060, 240}},
      {{240, 860}, {840, 1260}},
      {{10, 10}, {1070, 1910}},
      {{960, 1840}, {1060, 1890}},
      {{20, 40}, {1060, 240}},
      {{20, 20}, {1060, 1900}}}},
    {{720, 1280},
     {{{640, 1226.667f}, {706.667f, 1260}},
      {{13.333f, 26.667f}, {706.667f, 160}},
      {{160, 573.333f}, {560, 840}},
      {{6.667f, 6.667f}, {713.333f, 1273.333f}},
      {{640, 1226.667f}, {706.667f, 1260}},
      {{13.333f, 26.667f}, {706.667f, 160}},
      {{13.333f, 13.333f}, {706.667f, 1266.667f}}}},
    {{1080, 2400},
     {{{960, 2320}, {1060, 2370}},
      {{20, 40}, {1060, 240}},
      {{240, 1100}, {840, 1500}},
      {{10, 10}, {1070, 2390}},
      {{960, 2320}, {1060, 2370}},
      {{20, 40}, {1060, 240}},
      {{20, 20}, {1060, 2380}}}},
    {{1536, 2048},
     {{{1408, 1962.667f}, {1514.667f, 2016}},
      {{21.333f, 42.667f}, {1514.667f, 256}},
      {{448, 917.333f}, {1088, 1344}},
      {{10.667f, 10.667f}, {1525.333f, 2037.333f}},
      {{1408, 1962.667f}, {1514.667f, 2016}},
      {{21.333f, 42.667f}, {1514.667f, 256}},
      {{21.333f, 21.333f}, {1514.667f, 2026.667f}}}},
};

void ExpectBox(const PixelBox& got, const PixelBox& want, const std::string& what) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
}

class UIRectTest : public UITest {
 protected:
  std::vector<UIRect*> Build(engine::Canvas& canvas) {
    std::vector<UIRect*> rects;
    for (const LayoutCase& c : kCases) {
      engine::Transform& parent = c.parent < 0 ? canvas.transform() : rects[size_t(c.parent)]->transform();
      if (c.positioned) {
        rects.push_back(MakeRect(parent, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta));
        continue;
      }
      UIRect* r = engine::SceneObject::Create(c.name, &parent)->AddComponent<UIRect>();
      r->SetAnchors(c.anchorMin, c.anchorMax);
      r->SetPivot(c.pivot);
      r->SetSizeDelta(c.sizeDelta);
      rects.push_back(r);
    }
    return rects;
  }
};

TEST_F(UIRectTest, LayoutFollowsTheScreenThroughResizes) {
  engine::Canvas* canvas = MakeCanvas();
  std::vector<UIRect*> rects = Build(*canvas);
  for (const Screen& screen : kScreens) {
    SetScreen(screen.size.x, screen.size.y);
    Frame();
    for (size_t i = 0; i < rects.size(); ++i) {
      const std::string what = std::string(kCases[i].name) + " at " + std::to_string(screen.size.x) + "x" +
                               std::to_string(screen.size.y);
      ExpectBox(Box(*rects[i]), screen.expected[i], what);
      // The authored numbers survive every resize.
      EXPECT_NEAR(rects[i]->anchoredPosition().x, kCases[i].position.x, 1e-3f) << what;
      EXPECT_NEAR(rects[i]->anchoredPosition().y, kCases[i].position.y, 1e-3f) << what;
    }
  }
}

TEST_F(UIRectTest, LayoutBuiltAtASmallScreenAndNestedUnderAPanel) {
  SetScreen(720, 1280);
  engine::Canvas* canvas = MakeCanvas();
  std::vector<UIRect*> rects = Build(*canvas);
  for (size_t i = 0; i < rects.size(); ++i) ExpectBox(Box(*rects[i]), kScreens[1].expected[i], kCases[i].name);
  // A 50-unit square hung 10 units in from the panel's top-left corner.
  UIRect* icon = MakeRect(rects[2]->transform(), "icon", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
  ExpectBox(Box(*icon), {{166.667f, 800}, {200, 833.333f}}, "icon");
  EXPECT_EQ(icon->rect(), (engine::Rect{{0, -50}, {50, 50}}));
}

TEST_F(UIRectTest, ScreenPixelsAssignedAsWorldPositionLandOnThePivot) {
  SetScreen(720, 1280);
  engine::Canvas* canvas = MakeCanvas();
  UIRect* marker = MakeRect(canvas->transform(), "marker", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {}, {90, 30});
  // What Camera::WorldToScreenPoint hands back for a fire on screen.
  marker->transform().SetPosition({100.0f, 900.0f, 0.0f});
  Frame();
  const PixelBox b = Box(*marker);
  EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 100.0f, 1e-3f);
  EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 900.0f, 1e-3f);
  EXPECT_NEAR(b.max.x - b.min.x, 60.0f, 1e-3f);  // 90 units at 2/3 pixel a unit
  // The anchored position is that pixel's distance from the screen centre, in canvas units.
  EXPECT_NEAR(marker->anchoredPosition().x, (100.0f - 360.0f) * 1.5f, 1e-3f);
  EXPECT_NEAR(marker->anchoredPosition().y, (900.0f - 640.0f) * 1.5f, 1e-3f);
}

TEST_F(UIRectTest, TweensOfLocalPositionAndScaleMoveAndGrowTheElement) {
  SetScreen(720, 1280);
  engine::Canvas* canvas = MakeCanvas();
  // A window off the bottom of the screen, sliding up to the centre.
  UIRect* window = MakeRect(canvas->transform(), "window", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, -1920},
                            {1000, 1600});
  engine::DOLocalMove(window->transform(), {0, 0, 0}, 0.25f);
  for (int i = 0; i < 20; ++i) Frame();
  ExpectBox(Box(*window), {{26.667f, 106.667f}, {693.333f, 1173.333f}}, "slid in");
  EXPECT_NEAR(glm::length(window->anchoredPosition()), 0.0f, 1e-3f);

  // Scaling about a bottom-left pivot keeps that corner where it is.
  UIRect* badge = MakeRect(canvas->transform(), "badge", {0, 0}, {0, 0}, {0, 0}, {30, 60}, {120, 90});
  engine::DOScale(badge->transform(), 0.5f, 0.25f);
  for (int i = 0; i < 20; ++i) Frame();
  ExpectBox(Box(*badge), {{20, 40}, {60, 70}}, "scaled");
}

TEST_F(UIRectTest, AnchorChangesKeepTheAnchoredPositionAndReparentingKeepsTheLocalOne) {
  engine::Canvas* canvas = MakeCanvas();
  UIRect* r = MakeRect(canvas->transform(), "r", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {40, 50}, {100, 100});
  r->SetAnchors({0, 0}, {0, 0});
  EXPECT_EQ(r->anchoredPosition(), glm::vec2(40, 50));
  ExpectBox(Box(*r), {{-10, 0}, {90, 100}}, "re-anchored bottom-left");

  // A window moved under another canvas keeps its local placement, not its old screen spot.
  engine::Canvas* other = MakeCanvas("Other");
  UIRect* holder = MakeRect(other->transform(), "holder", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  UIRect* w = MakeRect(canvas->transform(), "w", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {5, 6}, {10, 10});
  w->transform().SetParent(&holder->transform(), false);
  Frame();
  EXPECT_EQ(glm::vec2(w->transform().localPosition()), glm::vec2(5, 6));
  ExpectBox(Box(*w), {{0, 1}, {10, 11}}, "under its new parent");
  holder->SetSizeDelta({400, 400});  // now its centre anchor moves by (100, 100)
  Frame();
  ExpectBox(Box(*w), {{100, 101}, {110, 111}}, "after the parent grew");
}

TEST_F(UIRectTest, ContainsScreenPointFollowsTurnsAndScales) {
  engine::Canvas* canvas = MakeCanvas();
  UIRect* bar = MakeRect(canvas->transform(), "bar", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {}, {400, 40});
  const glm::vec2 c(540, 960);
  EXPECT_TRUE(bar->ContainsScreenPoint(c + glm::vec2(190, 0)));
  EXPECT_FALSE(bar->ContainsScreenPoint(c + glm::vec2(0, 30)));
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // now standing upright
  EXPECT_FALSE(bar->ContainsScreenPoint(c + glm::vec2(190, 0)));
  EXPECT_TRUE(bar->ContainsScreenPoint(c + glm::vec2(0, 190)));
  bar->transform().SetLocalScale(glm::vec3(0.0f));
  EXPECT_FALSE(bar->ContainsScreenPoint(c));
}

}  // namespace
}  // namespace ui_test
