// The UI event system on the headless platform: who takes a touch, where its drags and up go, and clicks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/TransparencyGroup.h"
#include "UIFixture.h"

namespace ui_test {
namespace {

using engine::Button;
using engine::PointerEventData;
using engine::PointerEventType;
using engine::PointerTrigger;
using engine::SceneObject;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Stands in for a window: its member functions are what the game binds to buttons and triggers.
struct Receiver : engine::Component {
  std::string name = "r";
  PointerEventData last;
  void OnDown(const PointerEventData& d) { Note(".down", d); }
  void OnDrag(const PointerEventData& d) { Note(".drag", d); }
  void OnUp(const PointerEventData& d) { Note(".up", d); }
  void OnOther(const PointerEventData& d) { Note(".other", d); }
  void OnClick() { Journal().push_back(name + ".click"); }
  void Note(const char* what, const PointerEventData& d) {
    Journal().push_back(name + what);
    last = d;
  }
};

class UIEventSystemTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    Journal().clear();
  }
  static Receiver* MakeReceiver(const std::string& name) {
    auto* r = SceneObject::Create("receiver " + name)->AddComponent<Receiver>();
    r->name = name;
    return r;
  }
  // A button whose clicks are journalled under `name`.
  static Button* MakeButton(engine::Transform& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    engine::Image* image = MakeImage(parent, name, centre, size);
    auto* button = image->gameObject().AddComponent<Button>();
    button->onClick.Add(MakeReceiver(name), &Receiver::OnClick);
    return button;
  }
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Journal());
    return out;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(UIEventSystemTest, TheTopMostTargetTakesTheTouch) {
  engine::Canvas* canvas = MakeCanvas("Main");
  // Later siblings lie over earlier ones.
  MakeButton(canvas->transform(), "under", {0, 0}, {200, 200});
  MakeButton(canvas->transform(), "over", {0, 0}, {200, 200});
  Tap({540, 960});
  EXPECT_EQ(Take(), Lines{"over.click"});

  // Children lie over their parents; around the child the parent still answers.
  Button* parent = MakeButton(canvas->transform(), "parent", {0, 400}, {300, 300});
  MakeButton(parent->transform(), "child", {0, 0}, {100, 100});
  Tap({540, 1360});
  Tap({540 + 120, 1360});
  EXPECT_EQ(Take(), (Lines{"child.click", "parent.click"}));

  // A higher sorting order wins whatever was made first; among equal orders the later canvas is on top.
  engine::Canvas* low = MakeCanvas("Low", 0);
  engine::Canvas* high = MakeCanvas("High", 5);
  MakeButton(high->transform(), "high", {0, -400}, {200, 200});
  MakeButton(low->transform(), "low", {0, -400}, {200, 200});
  Tap({540, 560});
  engine::Canvas* later = MakeCanvas("Later", 5);
  MakeButton(later->transform(), "later", {0, -400}, {200, 200});
  Tap({540, 560});
  EXPECT_EQ(Take(), (Lines{"high.click", "later.click"}));

  // Nothing at all under the finger: no one is told.
  Tap({5, 5});
  EXPECT_TRUE(Take().empty());
}

TEST_F(UIEventSystemTest, WhatIsHiddenDisabledOrSeeThroughIsNotHit) {
  struct Case {
    const char* name;
    std::function<void(Button& top, engine::Canvas& canvas)> hide;
  };
  const Case cases[] = {
      {"inactive object", [](Button& top, engine::Canvas&) { top.gameObject().SetActive(false); }},
      {"inactive parent", [](Button& top, engine::Canvas&) { top.gameObject().parentObject()->SetActive(false); }},
      {"disabled image",
       [](Button& top, engine::Canvas&) { top.gameObject().GetComponent<engine::Image>()->SetEnabled(false); }},
      {"not a raycast target",
       [](Button& top, engine::Canvas&) { top.gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false); }},
      {"group letting touches through",
       [](Button& top, engine::Canvas&) {
         top.gameObject().parentObject()->AddComponent<engine::TransparencyGroup>()->SetBlocksRaycasts(false);
       }},
      {"a label over it",
       [](Button& top, engine::Canvas& canvas) {
         top.gameObject().SetActive(false);
         engine::UIRect* label = MakeRect(canvas.transform(), "label", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                                          {}, {200, 200});
         label->gameObject().AddComponent<engine::Text>()->SetText("OK");
       }},
  };
  for (const Case& c : cases) {
    engine::Canvas* canvas = MakeCanvas();
    MakeButton(canvas->transform(), "bottom", {0, 0}, {200, 200});
    engine::UIRect* holder = MakeRect(canvas->transform(), "holder", {0, 0}, {1, 1}, glm::vec2(0.5f), {}, {});
    Button* top = MakeButton(holder->transform(), "top", {0, 0}, {200, 200});
    c.hide(*top, *canvas);
    Tap({540, 960});
    EXPECT_EQ(Take(), Lines{"bottom.click"}) << c.name;
    SceneObject::Destroy(&canvas->gameObject());
    Frame();
  }
}

TEST_F(UIEventSystemTest, DragsAndTheUpGoToWhoeverTookTheDown) {
  engine::Canvas* canvas = MakeCanvas();
  engine::Image* left = MakeImage(canvas->transform(), "left", {-300, 0}, {300, 300});
  engine::Image* right = MakeImage(canvas->transform(), "right", {300, 0}, {300, 300});
  Receiver* a = MakeReceiver("a");
  Receiver* b = MakeReceiver("b");
  for (auto [image, r] : {std::pair{left, a}, std::pair{right, b}}) {
    auto* trigger = image->gameObject().AddComponent<PointerTrigger>();
    trigger->AddListener(PointerEventType::Down, r, &Receiver::OnDown);
    trigger->AddListener(PointerEventType::Drag, r, &Receiver::OnDrag);
    trigger->AddListener(PointerEventType::Up, r, &Receiver::OnUp);
  }
  const glm::vec2 start(240, 960), over(840, 960), beyond(1000, 100);
  platform_.PointerDown(start);
  platform_.Drag(over);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.down", "a.drag"}));
  EXPECT_EQ(a->last.position, over);
  EXPECT_EQ(a->last.delta, over - start);
  EXPECT_EQ(a->last.pressPosition, start);
  platform_.Drag(beyond);
  platform_.PointerUp(beyond);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.drag", "a.up"}));
  EXPECT_EQ(a->last.delta, glm::vec2(0, 0));  // the up came where the last drag left it
  EXPECT_EQ(a->last.position, beyond);

  // Two fingers at once are followed separately.
  platform_.PointerDown(start, 0);
  platform_.PointerDown(over, 1);
  platform_.Drag(start + glm::vec2(5, 0), 0);
  platform_.PointerUp(over, 1);
  platform_.PointerUp(start, 0);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.down", "b.down", "a.drag", "b.up", "a.up"}));
}

TEST_F(UIEventSystemTest, AButtonThatIsNotInteractableNeitherClicksNorLetsTheTouchThrough) {
  engine::Canvas* canvas = MakeCanvas();
  MakeButton(canvas->transform(), "below", {0, 0}, {200, 200});
  Button* upgrade = MakeButton(canvas->transform(), "upgrade", {0, 0}, {200, 200});
  upgrade->SetInteractable(false);
  const auto* image = upgrade->gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(image->stateTint(), upgrade->disabledColor);
  Tap({540, 960});
  EXPECT_TRUE(Take().empty());
  upgrade->SetInteractable(true);
  EXPECT_EQ(image->stateTint(), upgrade->normalColor);
  Tap({540, 960});
  EXPECT_EQ(Take(), Lines{"upgrade.click"});
}

TEST_F(UIEventSystemTest, AnUpOutsideTheButtonDoesNotClick) {
  engine::Canvas* canvas = MakeCanvas();
  Button* ok = MakeButton(canvas->transform(), "ok", {0, 0}, {200, 200});
  MakeButton(canvas->transform(), "elsewhere", {0, 400}, {200, 200});
  const auto* image = ok->gameObject().GetComponent<engine::Image>();

  platform_.PointerDown({540, 960});
  Frame();
  EXPECT_TRUE(ok->isPressed());
  EXPECT_EQ(image->stateTint(), ok->pressedColor);
  platform_.Drag({540, 1360});
  platform_.PointerUp({540, 1360});  // over another button
  Frame();
  EXPECT_FALSE(ok->isPressed());
  EXPECT_EQ(image->stateTint(), ok->normalColor);
  // Sliding back in before letting go still counts; going down elsewhere and up on it does not.
  platform_.PointerDown({540, 960});
  platform_.Drag({10, 10});
  platform_.Drag({545, 965});
  platform_.PointerUp({545, 965});
  platform_.PointerDown({540, 1360});
  platform_.PointerUp({540, 960});
  Frame();
  EXPECT_EQ(Take(), Lines{"ok.click"});
}

TEST_F(UIEventSystemTest, TriggerActionsAreAddedPerEventTypeAndRemovedByReceiverAndMethod) {
  engine::Canvas* canvas = MakeCanvas();
  engine::Image* area = MakeImage(canvas->transform(), "touch area", {0, 0}, {1080, 1920}, {0, 0, 0, 0});
  auto* trigger = area->gameObject().AddComponent<PointerTrigger>();
  Receiver* player = MakeReceiver("player");
  Receiver* camera = MakeReceiver("camera");
  trigger->AddListener(PointerEventType::Down, player, &Receiver::OnDown);
  trigger->AddListener(PointerEventType::Up, player, &Receiver::OnUp);
  trigger->AddListener(PointerEventType::Down, camera, &Receiver::OnDown);
  trigger->AddListener(PointerEventType::Down, player, &Receiver::OnOther);
  ASSERT_EQ(trigger->triggers().size(), 2u);  // later downs joined the first down entry
  EXPECT_EQ(trigger->triggers()[0].callback.count(), 3);

  Tap({540, 960});  // a fully transparent image still takes touches
  EXPECT_EQ(Take(), (Lines{"player.down", "camera.down", "player.other", "player.up"}));

  // The same receiver with another method, or another receiver with this method, stays.
  trigger->RemoveListener(PointerEventType::Down, player, &Receiver::OnDown);
  trigger->RemoveListener(PointerEventType::Drag, camera, &Receiver::OnDown);  // nothing of that type
  Tap({540, 960});
  EXPECT_EQ(Take(), (Lines{"camera.down", "player.other", "player.up"}));
  ASSERT_EQ(trigger->triggers().size(), 2u);

  // An entry with no actions left still takes the touch from what lies beneath.
  trigger->RemoveListener(PointerEventType::Down, camera, &Receiver::OnDown);
  trigger->RemoveListener(PointerEventType::Down, player, &Receiver::OnOther);
  trigger->RemoveListener(PointerEventType::Up, player, &Receiver::OnUp);
  MakeButton(canvas->transform(), "beneath", {0, 0}, {100, 100})->transform().SetAsFirstSibling();
  Tap({540, 960});
  EXPECT_TRUE(Take().empty());
}

TEST_F(UIEventSystemTest, ListenerListsSurviveChangesFailuresAndDestroyedReceivers) {
  engine::ListenerList<> list;
  Receiver* gone = MakeReceiver("gone");
  Receiver* kept = MakeReceiver("kept");
  engine::Listener<> late;
  list.Add([&] {
    Journal().push_back("first");
    list.Remove(kept, &Receiver::OnClick);  // removed mid-call: not called this time
    late = list.Add([] { Journal().push_back("late"); });
  });
  list.Add([] { throw std::runtime_error("broken handler"); });
  list.Add(kept, &Receiver::OnClick);
  list.Add(gone, &Receiver::OnClick);
  SceneObject::Destroy(&gone->gameObject());
  Frame();

  engine::LogCapture log;
  list.Invoke();
  EXPECT_EQ(Take(), Lines{"first"});
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "broken handler"));
  EXPECT_EQ(list.count(), 4);  // first, the thrower, the gone receiver's and late
  EXPECT_TRUE(list.Contains(late));
  EXPECT_EQ(list.Remove(late), 1);
  EXPECT_FALSE(list.Contains(late));
}

TEST_F(UIEventSystemTest, TheHandlerIsFoundAboveTheTouchedGraphicOnAScaledScreen) {
  SetScreen(720, 1280);
  engine::Canvas* canvas = MakeCanvas();
  // The button's own object has no graphic; its icon is what the finger lands on.
  engine::UIRect* holder = MakeRect(canvas->transform(), "shop", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {300, 150});
  auto* button = holder->gameObject().AddComponent<Button>();
  button->onClick.Add(MakeReceiver("shop"), &Receiver::OnClick);
  engine::Image* icon = MakeImage(holder->transform(), "icon", {0, 0}, {120, 120});
  Frame();
  // 300 x 150 units at 2/3 pixel a unit, 40 units in from the bottom-right corner.
  const PixelBox b = Box(*holder);
  EXPECT_NEAR(b.max.x, 720 - 26.667f, 1e-2f);
  EXPECT_NEAR(b.min.y, 26.667f, 1e-2f);
  Tap(Centre(*icon));
  EXPECT_EQ(Take(), Lines{"shop.click"});
  Tap({b.min.x + 5, b.min.y + 5});  // inside the button, off the icon: nothing raycastable there
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace ui_test
