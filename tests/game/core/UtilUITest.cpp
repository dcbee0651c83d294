// Util's UI helpers and ToolMgr.RayToPoint, on real UI controls, colliders and a camera.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"

namespace {

// Two handlers on one object, each with its own counter, let a test show that removal looks at the
// method as well as the receiver. Matching on the receiver alone would drop both.
struct Receiver {
  void OnDown(const engine::PointerEventData&) { ++downs; }
  void OnOther(const engine::PointerEventData&) { ++others; }
  int downs = 0, others = 0;
};

class UtilUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is a single shared instance, so it is reset before and after each test to keep
    // objects, tags and layers from leaking between them.
    engine::Engine::Get().Reset();
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
  }
  void TearDown() override { engine::Engine::Get().Reset(); }
};

TEST_F(UtilUITest, SetSpriteLoadsFromTheAtlasOrLogsTheMiss) {
  auto* image = engine::SceneObject::Create("Icon")->AddComponent<engine::Image>();
  // The capture has to exist before the call whose messages are checked.
  engine::LogCapture log;
  Util::SetSprite(image, "NoSuchIcon", "UI", false);
  // A miss logs two errors: one from the setter with folder and name, and one from the loader with
  // the full path under Atlas.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Sprite is null UI/NoSuchIcon"));
  EXPECT_TRUE(log.HasPart(engine::LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/NoSuchIcon, failed!"));
  EXPECT_EQ(image->sprite(), nullptr);
  Util::SetSprite(nullptr, "NoSuchIcon", "UI", true);  // no control: nothing happens
}

TEST_F(UtilUITest, ColourSettersKeepWhatTheyDoNotSet) {
  auto* text = engine::SceneObject::Create("Label")->AddComponent<engine::Text>();
  text->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
  Util::SetAlpha(text, 0.9f);
  EXPECT_EQ(text->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.9f}));
  // The alpha of 0 passed here must be ignored; the 0.9 set two steps earlier has to survive.
  Util::SetRGB(text, {1.0f, 0.5f, 0.0f, 0.0f});
  EXPECT_EQ(text->color(), (engine::Color{1.0f, 0.5f, 0.0f, 0.9f}));
  Util::SetText(text, 2.5f);
  EXPECT_EQ(text->text(), "2.5");
  // Month and day are written without leading zeros, so 5 January gives 1-5 and not 01-05.
  Util::SetText(text, engine::DateTime(2027, 1, 5));
  EXPECT_EQ(text->text(), "2027-1-5");
  Util::SetAlpha(nullptr, 1.0f);
  Util::SetText(static_cast<engine::Text*>(nullptr), 1.0f);
}

TEST_F(UtilUITest, ListenersShareTheFirstEntryOfTheirTypeAndLeaveByReceiverAndMethod) {
  auto* trigger = engine::SceneObject::Create("TouchArea")->AddComponent<engine::PointerTrigger>();
  Receiver r;
  Util::AddListener(trigger, engine::PointerEventType::Down, engine::PointerAction(&r, &Receiver::OnDown));
  Util::AddListener(trigger, engine::PointerEventType::Down, engine::PointerAction(&r, &Receiver::OnOther));
  ASSERT_EQ(trigger->triggers().size(), 1u);
  // Both callbacks sit in the single Down entry, because the second AddListener finds that entry
  // and adds to it instead of making another.
  EXPECT_EQ(trigger->triggers()[0].callback.count(), 2);

  Util::RemoveListener(trigger, engine::PointerEventType::Down, engine::PointerAction(&r, &Receiver::OnDown));
  // Fires the event through the trigger itself, so the counters show which callbacks are really
  // still attached.
  trigger->OnPointerDown(engine::PointerEventData{});
  EXPECT_EQ(r.downs, 0);
  EXPECT_EQ(r.others, 1);
  EXPECT_EQ(trigger->triggers().size(), 1u) << "entries are never removed";
}

TEST_F(UtilUITest, RayToPointHitsOnlyTheNamedLayer) {
  // RayToPoint takes a layer by name, so the name must be registered before the ray is cast. The
  // same number 9 is put on the ground object below.
  engine::Layers::Register(9, "Ground");
  engine::SceneObject* camObj = engine::SceneObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({0, 10, 0});
  camObj->transform().SetEulerAngles({90, 0, 0});  // looking straight down
  auto* camera = camObj->AddComponent<engine::Camera>();

  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->SetLayer(9);
  // A box 1 unit high centred on y = 0 has its top at y = 0.5, which is the height the hit must
  // report.
  ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
  engine::SceneObject* roof = engine::SceneObject::Create("Roof");  // Default layer, in the way
  roof->transform().SetPosition({0, 5, 0});
  // The roof spans y = 4.9 to 5.1, right between the camera at 10 and the ground. A ray that
  // ignored layers would stop at 5.1 instead of 0.5.
  roof->AddComponent<engine::BoxCollider>()->SetSize({20, 0.2f, 20});

  // Half the screen size is the middle of the view, so the ray runs straight down from the camera.
  const glm::vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  auto hit = ToolMgr::Instance().RayToPoint(centre, 100.0f, "Ground", *camera);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->y, 0.5f, 1e-3f);
  // The ground's top is about 9.5 units below the camera, beyond a reach of 5. The roof is about
  // 4.9 away and within reach, so this also shows that it is not reported in the ground's place.
  EXPECT_FALSE(ToolMgr::Instance().RayToPoint(centre, 5.0f, "Ground", *camera)) << "out of reach";
  // A name that was not registered gives no hit; it does not fall back to searching the other
  // layers.
  EXPECT_FALSE(ToolMgr::Instance().RayToPoint(centre, 100.0f, "NoSuchLayer", *camera));
}

}  // namespace
