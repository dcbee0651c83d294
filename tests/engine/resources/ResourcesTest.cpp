// Resources by path: what is missing, what is malformed, what is cached, and scene loading.
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/resources/SceneLoader.h"
#include "helpers/TempFolder.h"

namespace engine {
namespace {

struct Marker : Component {
  int value = 0;
};

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    RegisterComponent<Marker>("Marker").Field("value", &Marker::value);
    Resources::SetRoot(folder_.path());
  }
  void TearDown() override { Engine::Get().Reset(); }

  void Write(const std::string& name, const std::string& bytes) {
    auto file = folder_.path() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  testing_support::TempFolder folder_;
};

TEST_F(ResourcesTest, MissingResourcesReturnNothingAndLogNothing) {
  LogCapture log;
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Nope"), nullptr);
  EXPECT_EQ(Resources::LoadText("refdata/nope"), nullptr);
  EXPECT_EQ(Resources::LoadImage("Atlas/UI/nope"), nullptr);
  EXPECT_EQ(Resources::LoadJson("Materials/nope"), nullptr);
  EXPECT_EQ(Resources::LoadText("../outside"), nullptr) << "paths never climb out of the root";
  EXPECT_EQ(Resources::LoadText("/etc/hostname"), nullptr);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(ResourcesTest, MalformedResourcesNameTheFileAndReturnNothing) {
  struct Case {
    std::string file, path, expectInError;
    int kind;  // 0 template, 1 image, 2 json
  };
  const std::vector<Case> cases = {
      {"Prefab/Broken.json", "Prefab/Broken", "not valid JSON", 0},
      {"Prefab/Unknown.json", "Prefab/Unknown",
       "object 'Root/Kid': unknown component type 'Nope'", 0},
      {"Prefab/BadField.json", "Prefab/BadField", "component 'Marker' has no field 'colour'", 0},
      {"Atlas/UI/bad.png", "Atlas/UI/bad", "not a readable PNG", 1},
      {"Materials/bad.json", "Materials/bad", "not valid JSON", 2},
  };
  Write("Prefab/Broken.json", "{\"name\": ");
  Write("Prefab/Unknown.json", R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})");
  Write("Prefab/BadField.json", R"({"name": "Root", "components": [{"type": "Marker", "colour": 3}]})");
  Write("Atlas/UI/bad.png", "\x89PNG\r\n\x1a\nnot really");
  Write("Materials/bad.json", "[1, 2");
  for (const auto& c : cases) {
    LogCapture log;
    bool loaded = c.kind == 0 ? Resources::LoadTemplate(c.path) != nullptr
                  : c.kind == 1 ? Resources::LoadImage(c.path) != nullptr
                                : Resources::LoadJson(c.path) != nullptr;
    EXPECT_FALSE(loaded) << c.file;
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << c.file;
    const std::string& text = log.entries()[0].text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(c.expectInError), std::string::npos) << text;
  }
}

TEST_F(ResourcesTest, EachKindIsLoadedOncePerPath) {
  Write("refdata/shop.txt", "first");
  Write("Prefab/Thing.json", R"({"name": "Thing", "components": [{"type": "Marker", "value": 4}]})");
  auto text = Resources::LoadText("refdata/shop");
  auto tmpl = Resources::LoadTemplate("Prefab/Thing");
  ASSERT_TRUE(text && tmpl);
  EXPECT_EQ(text->name, "shop");
  Write("refdata/shop.txt", "second");
  EXPECT_EQ(Resources::LoadText("refdata/shop"), text);
  EXPECT_EQ(Resources::LoadText("refdata/shop")->text, "first");
  EXPECT_EQ(Resources::LoadTemplate("Prefab/Thing"), tmpl);
  // The same path is a different resource for another kind.
  EXPECT_EQ(Resources::LoadJson("Prefab/Thing")->at("name"), "Thing");
  SceneObject* made = tmpl->Instantiate();
  EXPECT_EQ(made->GetComponent<Marker>()->value, 4);
}

TEST_F(ResourcesTest, NestedTemplatesAreFoundThroughTheRoot) {
  Write("Prefab/Door.json", R"({"name": "Door", "components": [{"type": "Marker", "value": 7}]})");
  Write("Prefab/Room.json", R"({"name": "Room", "children": [{"template": "Prefab/Door", "name": "FrontDoor",
                                 "position": [1, 0, 0]}]})");
  SceneObject* room = Resources::LoadTemplate("Prefab/Room")->Instantiate();
  Transform* door = room->transform().Find("FrontDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->gameObject().GetComponent<Marker>()->value, 7);
  EXPECT_FLOAT_EQ(door->localPosition().x, 1.0f);
}

TEST_F(ResourcesTest, LoadingASceneReplacesItsRootsAndKeepsTheKeptAlive) {
  Write("Scenes/A.json", R"({"name": "A", "children": [{"name": "Ground"}, {"name": "Hud"}]})");
  Write("Scenes/B.json", R"({"name": "B", "children": [{"name": "Street"}]})");
  ASSERT_TRUE(SceneLoader::Load("Scenes/A"));
  Ref<SceneObject> ground(World::Get().FindObjectByName("Ground"));
  SceneObject* hud = World::Get().FindObjectByName("Hud");
  World::Get().KeepAlive(*hud);
  ASSERT_TRUE(SceneLoader::Load("Scenes/B"));
  Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(ground);
  EXPECT_EQ(World::Get().FindObjectByName("Hud"), hud);
  EXPECT_NE(World::Get().FindObjectByName("Street"), nullptr);
  EXPECT_EQ(World::Get().sceneName(), "B");

  LogCapture log;
  EXPECT_FALSE(SceneLoader::Load("Scenes/Missing"));
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "Scenes/Missing"));
  EXPECT_NE(World::Get().FindObjectByName("Street"), nullptr) << "a failed load leaves the scene alone";
}

TEST_F(ResourcesTest, ABackgroundLoadFinishesOverTwoFrames) {
  Write("Scenes/A.json", R"({"name": "A", "children": [{"name": "Street"}]})");
  auto op = SceneLoader::LoadAsync("Scenes/A");
  EXPECT_FLOAT_EQ(op->progress, 0.0f);
  EXPECT_EQ(World::Get().FindObjectByName("Street"), nullptr);
  Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_LT(op->progress, 1.0f);
  Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(World::Get().FindObjectByName("Street"), nullptr);
}

}  // namespace
}  // namespace engine
