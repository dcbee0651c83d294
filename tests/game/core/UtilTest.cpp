// Child lookup by path, attaching a component only when missing, and the one-axis transform setters.
#include "game/core/Util.h"

#include <gtest/gtest.h>

#include "game/core/CoDelegator.h"
#include "tests/game/core/SceneFixture.h"

namespace spine_test {
namespace {

using engine::SceneObject;
using engine::Transform;

// Has no behaviour or data of its own, so a test can tell one component from another only by
// comparing pointers.
class Marker : public engine::Component {};

using UtilTest = SceneTest;

TEST_F(UtilTest, GetChildControlFindsTheDescendantAndItsComponentOrNothing) {
  SceneObject* window = SceneObject::Create("MainWindow");
  SceneObject* panel = SceneObject::Create("Panel", &window->transform());
  SceneObject* button = SceneObject::Create("UpgradeBtn", &panel->transform());
  auto* marker = button->AddComponent<Marker>();

  // The path starts below the given object and names one level per segment, so window itself does
  // not appear in it.
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "Panel/UpgradeBtn"), marker);
  EXPECT_EQ(Util::GetChildControl<Transform>(window, "Panel/UpgradeBtn"), &button->transform());
  // With SceneObject as the type argument, the lookup hands back the object found at the path
  // instead of a component on it.
  EXPECT_EQ(Util::GetChildControl<SceneObject>(window, "Panel"), panel);
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "Panel"), nullptr);  // there, but without the component
  EXPECT_EQ(Util::GetChildControl<Marker>(window, "UpgradeBtn"), nullptr);  // not a direct child
  EXPECT_EQ(Util::GetChildControl<Transform>(window, "Panel/Missing"), nullptr);
  EXPECT_EQ(Util::GetChildControl<Transform>(nullptr, "Panel"), nullptr);
}

TEST_F(UtilTest, AddMissingComponentReturnsTheOneAlreadyThere) {
  SceneObject* go = SceneObject::Create("Go");
  Marker* first = Util::AddMissingComponent<Marker>(go);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Util::AddMissingComponent<Marker>(go), first);
  // The cast selects the overload that takes a component. It works on the object that owns the
  // component, so passing the marker itself returns that same marker.
  EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::Component*>(first)), first);
  EXPECT_EQ(go->components().size(), 1u);
  // A bare nullptr would not say which pointer overload is meant.
  EXPECT_EQ(Util::AddMissingComponent<Marker>(static_cast<engine::Component*>(nullptr)), nullptr);
}

TEST_F(UtilTest, OneAxisSettersKeepTheOtherAxes) {
  SceneObject* go = SceneObject::Create("Go");
  go->transform().SetLocalPosition({1, 2, 3});
  Util::SetPosX(go->transform(), 7);
  Util::SetPosZ(go->transform(), -16.5f);
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(7, 2, -16.5f));
  Util::SetRotY(*go, 180);
  // Setting X after Y shows that the second call keeps the 180 degrees already there. The angles
  // are then compared with a tolerance, while the positions above must match exactly.
  Util::SetRotX(*go, 30);
  glm::vec3 e = go->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3f);
  EXPECT_NEAR(e.y, 180, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  Util::SetScale(go->transform(), 0.5f);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(0.5f));
}

}  // namespace
}  // namespace spine_test
