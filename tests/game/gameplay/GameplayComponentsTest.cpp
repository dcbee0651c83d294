// Gameplay component types load from templates with their authored fields; bad values name where they are.
#include "game/gameplay/GameplayComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/GameComponents.h"
#include "game/gameplay/CheckAreaProxy.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/Target.h"
#include "game/gameplay/WaterProxy.h"
#include "tests/game/core/SceneFixture.h"

namespace {

// Small JSON templates are parsed and instantiated in the test, and the resulting components are
// read back by their path. This covers two stages: parsing, which turns authored values and
// enumeration names into fields or refuses them with a message, and creation, where a room and its
// fire look through their surroundings and link to each other. The component types have to be
// registered before a template is parsed, since the JSON refers to them by name. The scene comes
// from the base fixture, so its setup runs first.
class GameplayComponentsTest : public spine_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    RegisterGameComponents();
  }
  // Returns null when parsing fails, without instantiating anything. The caller's error string is
  // overwritten on success too, so it does not keep an older message.
  static engine::SceneObject* Build(const std::string& json, std::string* error = nullptr) {
    std::string err;
    auto t = engine::Template::Parse(json, "Fixture.json", &err);
    if (error) *error = err;
    return t ? t->Instantiate() : nullptr;
  }
  // Gives null both for a path that does not exist and for an object without the component, so a
  // caller that dereferences the result should assert it first.
  template <class T>
  static T* At(engine::SceneObject* root, const char* path) {
    engine::Transform* t = root->transform().Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }
};

TEST_F(GameplayComponentsTest, AuthoredFieldsAndEnumerationsByNameReachTheComponents) {
  engine::SceneObject* root = Build(R"({"name": "Root", "children": [
    {"name": "Zone", "components": [{"type": "CheckAreaProxy", "areaType": "WateringCar"}]},
    {"name": "Gem", "components": [{"type": "Reward", "itemType": "Trophy"}]},
    {"name": "Drop", "components": [{"type": "WaterProxy", "speed": 4, "startPos": [1, 2, 3]}]},
    {"name": "Room", "components": [{"type": "Target"}], "children": [
      {"name": "Door", "children": [{"name": "polySurface10", "rotation": [0, 40, 0]}]},
      {"name": "Fire", "scale": [2, 2, 2], "components": [{"type": "FireProxy"}],
       "children": [{"name": "Fire", "children": [{"name": "Steam"}]}]},
      {"name": "A", "components": [{"type": "Human", "speed": 3.5}]},
      {"name": "Group", "children": [{"name": "B", "components": [{"type": "Human"}]}]}
    ]}
  ]})");
  ASSERT_NE(root, nullptr);
  // The authored key is areaType while the member is type, and the reward's itemType likewise
  // fills its type, so renaming either side requires care with existing templates.
  EXPECT_EQ(At<CheckAreaProxy>(root, "Zone")->type, AreaType::WateringCar);
  EXPECT_EQ(At<Reward>(root, "Gem")->type, RewardItemType::Trophy);
  auto* drop = At<WaterProxy>(root, "Drop");
  EXPECT_FLOAT_EQ(drop->speed, 4.0f);
  EXPECT_EQ(drop->startPos, glm::vec3(1, 2, 3));

  // What the room and its fire find when they are created.
  auto* room = At<Target>(root, "Room");
  auto* fire = At<FireProxy>(root, "Room/Fire");
  ASSERT_NE(room, nullptr);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(room->fire, fire);
  EXPECT_EQ(fire->target.Get(), room);
  ASSERT_NE(room->door, nullptr);
  // The template turns polySurface10 by 40 degrees, yet the door held by the room has to read 0
  // once the room has been created.
  EXPECT_NEAR(room->door->localEulerAngles().y, 0.0f, 1e-3f);
  // One person is a direct child and the other sits inside a group, so the search has to go below
  // the first level. The order follows the hierarchy, A before B.
  ASSERT_EQ(room->humanList.size(), 2u);
  EXPECT_EQ(room->humanList[0]->gameObject().name(), "A");
  EXPECT_EQ(room->humanList[1]->gameObject().name(), "B");
  EXPECT_FLOAT_EQ(room->humanList[0]->speed, 3.5f);
  // Both the component's object and its child are named Fire; the member has to point at the inner
  // one, which holds the steam.
  EXPECT_EQ(fire->fire, root->transform().Find("Room/Fire/Fire"));
  EXPECT_EQ(fire->goSteam, &root->transform().Find("Room/Fire/Fire/Steam")->gameObject());
  // The inner Fire has no authored scale, so the 2 originates from the outer object.
  EXPECT_EQ(fire->originScale, glm::vec3(2.0f));
}

TEST_F(GameplayComponentsTest, AnUnknownEnumerationNameIsRefusedWithTheObjectPathAndTheNames) {
  for (const char* json : {R"({"name": "Env", "children": [{"name": "Zone", "components": [
                              {"type": "CheckAreaProxy", "areaType": "Hospital"}]}]})",
                           R"({"name": "Env", "children": [{"name": "Zone", "components": [
                              {"type": "Reward", "itemType": "Gold"}]}]})"}) {
    std::string error;
    // A single bad value makes the whole template fail, so no half-built object reaches the scene.
    // The message has to name the file, the object and the accepted names, which is what an author
    // needs to find the mistake.
    EXPECT_EQ(Build(json, &error), nullptr);
    EXPECT_NE(error.find("Fixture.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Zone"), std::string::npos) << error;
    EXPECT_NE(error.find("expected one of"), std::string::npos) << error;
  }
}

}  // namespace
