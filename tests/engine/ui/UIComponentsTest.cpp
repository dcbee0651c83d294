// UI components as templates author them: every registered field lands, and unknown values are refused.
#include <string>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/TransparencyGroup.h"
#include "UIFixture.h"

namespace ui_test {
namespace {

// TipWindow is anchored to the full width and the top edge of its canvas, so its sizeDelta is
// relative across and absolute down: on the 1080 x 1920 reference screen it is 1080 - 80 = 1000
// wide and 300 high. Colours come in three forms on purpose: six hex digits, eight with alpha, and
// an array of four numbers. Label has no UIRect, which the last check of the first test relies on.
const char* kWindow = R"({
  "name": "UIRoot",
  "children": [{
    "name": "TipCanvas",
    "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 20,
                    "referenceResolution": [1080, 1920], "screenMatchMode": "MatchWidthOrHeight",
                    "matchWidthOrHeight": 0}],
    "children": [{
      "name": "TipWindow",
      "components": [
        {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -100], "sizeDelta": [-80, 300]},
        {"type": "TransparencyGroup", "alpha": 0.75, "blocksRaycasts": false},
        {"type": "Image", "sprite": "", "color": "#FF000080", "raycastTarget": false, "imageType": "Filled",
         "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "fillClockwise": false},
        {"type": "Button", "interactable": false, "transition": "None", "normalColor": "#FFFFFF",
         "pressedColor": "#808080", "disabledColor": [0.5, 0.5, 0.5, 0.25]},
        {"type": "PointerTrigger"}
      ],
      "children": [{
        "name": "Label",
        "components": [{"type": "Text", "text": "<color=#00FF00>+50</color>", "fontSize": 48,
                        "alignment": "MiddleRight", "color": "#000000", "raycastTarget": true,
                        "horizontalOverflow": "Overflow", "lineSpacing": 1.5, "richText": false}]
      }]
    }]
  }]
})";

class UIComponentsTest : public UITest {};

// Follows one template from JSON text through Parse and Instantiate to live components, then reads
// each value back through the component's public face. Objects are found by slash-separated names
// below the root, so renaming one in kWindow breaks the lookups here.
TEST_F(UIComponentsTest, EveryAuthoredFieldLands) {
  std::string error;
  auto t = engine::Template::Parse(kWindow, "TipWindow.json", &error);
  // Without a template there is nothing to instantiate, so the test ends here and prints the
  // parser's message.
  ASSERT_TRUE(t) << error;
  engine::SceneObject* root = t->Instantiate();
  auto* canvas = root->transform().Find("TipCanvas")->gameObject().GetComponent<engine::Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->sortingOrder(), 20);
  EXPECT_FALSE(canvas->isWorldSpace());
  EXPECT_EQ(canvas->screenMatchMode(), engine::ScreenMatchMode::MatchWidthOrHeight);
  // Exact float comparison works here and for 0.75, 0.25 and 1.5 below, because binary floats hold
  // these values without rounding.
  EXPECT_EQ(canvas->matchWidthOrHeight(), 0.0f);

  engine::SceneObject& window = root->transform().Find("TipCanvas/TipWindow")->gameObject();
  auto* rect = window.GetComponent<engine::UIRect>();
  EXPECT_EQ(rect->anchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 1));
  EXPECT_EQ(rect->pivot(), glm::vec2(0.5f, 1));
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, -100));
  EXPECT_EQ(rect->size(), glm::vec2(1000, 300));
  // Placed when it woke: 100 units below the top of the screen, 40 in from each side.
  const PixelBox b = Box(*rect);
  // With the pivot at the middle of the top edge, the left side is 540 - 1000 / 2 = 40 and the top
  // is 1920 - 100 = 1820.
  EXPECT_NEAR(b.min.x, 40, 1e-3f);
  EXPECT_NEAR(b.max.y, 1820, 1e-3f);

  auto* group = window.GetComponent<engine::TransparencyGroup>();
  EXPECT_EQ(group->alpha(), 0.75f);
  EXPECT_FALSE(group->blocksRaycasts());
  auto* image = window.GetComponent<engine::Image>();
  // The last two digits of #FF000080 are the alpha, 128 / 255.
  EXPECT_EQ(image->color(), (engine::Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_FALSE(image->raycastTarget());
  EXPECT_EQ(image->type(), engine::ImageType::Filled);
  EXPECT_EQ(image->fillMethod(), engine::FillMethod::Radial360);
  EXPECT_EQ(image->fillOrigin(), 2);
  EXPECT_EQ(image->fillAmount(), 0.25f);
  EXPECT_FALSE(image->fillClockwise());
  auto* button = window.GetComponent<engine::Button>();
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->transition(), engine::ButtonTransition::None);
  // Six digits give no alpha, so it is expected to be 1, while each 80 becomes 128 / 255.
  EXPECT_EQ(button->pressedColor, (engine::Color{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1}));
  EXPECT_EQ(button->disabledColor, (engine::Color{0.5f, 0.5f, 0.5f, 0.25f}));
  EXPECT_TRUE(window.GetComponent<engine::PointerTrigger>());

  auto* text = root->transform().Find("TipCanvas/TipWindow/Label")->gameObject().GetComponent<engine::Text>();
  // The getter returns the string as authored, tags included.
  EXPECT_EQ(text->text(), "<color=#00FF00>+50</color>");
  EXPECT_EQ(text->fontSize(), 48);
  EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleRight);
  EXPECT_EQ(text->color(), engine::Color::Black());
  EXPECT_TRUE(text->raycastTarget());
  EXPECT_EQ(text->horizontalOverflow(), engine::HorizontalWrap::Overflow);
  EXPECT_EQ(text->lineSpacing(), 1.5f);
  EXPECT_FALSE(text->supportRichText());
  // A text without a rectangle of its own was given one.
  EXPECT_TRUE(text->gameObject().GetComponent<engine::UIRect>());
}

// Each row is a small template with a single mistake. Parse itself has to refuse it, before
// anything is instantiated, and explain why.
TEST_F(UIComponentsTest, UnknownFieldsAndValuesAreRefusedWithTheirNames) {
  const struct {
    const char* json;
    // Text the error must contain. For an unknown field or a vector of the wrong length it names
    // the field; for an unknown enum value it is one of the accepted names, so Radial180 must be
    // answered with a message that mentions Radial360.
    const char* part;
  } cases[] = {
      {R"({"components": [{"type": "Image", "fill": 1}]})", "no field 'fill'"},
      {R"({"components": [{"type": "Image", "fillMethod": "Radial180"}]})", "Radial360"},
      {R"({"components": [{"type": "Text", "alignment": "Centre"}]})", "MiddleCenter"},
      {R"({"components": [{"type": "Canvas", "renderMode": "Camera"}]})", "WorldSpace"},
      {R"({"components": [{"type": "UIRect", "pivot": [0.5]}]})", "pivot"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a message left by an earlier one cannot satisfy the search below.
    std::string error;
    // A failed expectation lets the loop go on, so one run reports every row that is wrongly
    // accepted.
    EXPECT_FALSE(engine::Template::Parse(c.json, "Bad.json", &error)) << c.json;
    EXPECT_NE(error.find(c.part), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ui_test
