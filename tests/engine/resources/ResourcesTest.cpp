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

// Writes small JSON, text and image files into a temporary folder, loads them through the static
// Resources and SceneLoader calls, and checks both what comes back and what was logged. Engine,
// World and Resources are process-wide, so the fixture resets the engine around each test and
// points the resource root at that test's own folder. Files must be written before the load that
// reads them, because a successful load is cached by path. Marker carries one registered integer,
// which shows whether a value in JSON reached a built component.
struct Marker : Component {
  int value = 0;
};

// GoogleTest builds a new fixture object for each test, so each gets its own folder and no file
// written by one test is found by another.
class ResourcesTest : public ::testing::Test {
 protected:
  // The reset comes first, so Marker is registered on a freshly reset engine. GoogleTest has
  // already constructed folder_ by the time this runs.
  void SetUp() override {
    Engine::Get().Reset();
    RegisterComponent<Marker>("Marker").Field("value", &Marker::value);
    Resources::SetRoot(folder_.path());
  }
  // Runs before the fixture object is destroyed, so the folder still exists while the engine
  // resets.
  void TearDown() override { Engine::Get().Reset(); }

  // Creates the parent folders, then replaces the file's whole content. Binary mode keeps the
  // bytes exact, with no newline translation, which the PNG case needs. The stream is a temporary,
  // closed at the end of its statement, so a load on the next line sees the complete file.
  void Write(const std::string& name, const std::string& bytes) {
    auto file = folder_.path() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  testing_support::TempFolder folder_;
};

// A missing file is an ordinary answer here: null and a silent log. The malformed cases below
// differ by logging exactly one error.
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
    // Chooses the loader in the loop below; it must suit the file, since each loader gives its own
    // error text.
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
  // Begins with the PNG signature, so looking at the first eight bytes is not enough to reject it;
  // the data after them has to fail.
  Write("Atlas/UI/bad.png", "\x89PNG\r\n\x1a\nnot really");
  Write("Materials/bad.json", "[1, 2");
  for (const auto& c : cases) {
    LogCapture log;
    // Each branch is compared with nullptr, so the three loaders' different result types all
    // become a bool.
    bool loaded = c.kind == 0 ? Resources::LoadTemplate(c.path) != nullptr
                  : c.kind == 1 ? Resources::LoadImage(c.path) != nullptr
                                : Resources::LoadJson(c.path) != nullptr;
    EXPECT_FALSE(loaded) << c.file;
    // An ASSERT rather than an EXPECT, because entries()[0] is read next and must exist. That
    // entry must also be the error itself, so nothing may be logged ahead of it.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << c.file;
    const std::string& text = log.entries()[0].text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(c.expectInError), std::string::npos) << text;
  }
}

// A file far larger than any resource (a damaged disk, a wrong file copied in) is refused by its size,
// with one line naming it, before a byte of it is read.
TEST_F(ResourcesTest, AFileLargerThanAnyResourceIsRefusedByItsSize) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's file system keeps files in memory";
#endif
  // One byte past the limit, the smallest size that must be refused.
  const std::uintmax_t size = Resources::kMaxFileBytes + 1;
  for (const char* name : {"Scenes/Start.json", "refdata/shop.txt", "Atlas/UI/big.png"}) {
    // resize_file needs an existing file, so an empty one is created first and then extended.
    Write(name, "");
    std::filesystem::resize_file(folder_.path() / name, size);  // sparse: nothing is written to the disk
  }
  for (int kind = 0; kind < 3; ++kind) {
    LogCapture log;
    const bool loaded = kind == 0   ? Resources::LoadTemplate("Scenes/Start") != nullptr
                        : kind == 1 ? Resources::LoadText("refdata/shop") != nullptr
                                    : Resources::LoadImage("Atlas/UI/big") != nullptr;
    EXPECT_FALSE(loaded) << kind;
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << kind;
    const std::string& text = log.entries()[0].text;
    EXPECT_NE(text.find(std::to_string(size) + " bytes"), std::string::npos) << text;
    EXPECT_NE(text.find(folder_.path().string()), std::string::npos) << text;
  }
  // Write truncates the oversized file to a few bytes at the same path, so this load succeeds only
  // if the earlier refusal was not remembered.
  Write("refdata/shop.txt", "id\tname\n");
  EXPECT_NE(Resources::LoadText("refdata/shop"), nullptr) << "a refused file is not cached as refused";
}

TEST_F(ResourcesTest, EachKindIsLoadedOncePerPath) {
  Write("refdata/shop.txt", "first");
  Write("Prefab/Thing.json", R"({"name": "Thing", "components": [{"type": "Marker", "value": 4}]})");
  auto text = Resources::LoadText("refdata/shop");
  auto tmpl = Resources::LoadTemplate("Prefab/Thing");
  ASSERT_TRUE(text && tmpl);
  EXPECT_EQ(text->name, "shop");
  // The file on disk now differs from the cached text, so a second read would show up as "second".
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
  // The child is found by the name given in Room's entry, not by "Door", the name inside the
  // nested file. Name and position come from the including entry, the Marker value 7 from the
  // included template.
  Transform* door = room->transform().Find("FrontDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->gameObject().GetComponent<Marker>()->value, 7);
  EXPECT_FLOAT_EQ(door->localPosition().x, 1.0f);
}

// Templates that would blow the game up when built are refused at load, with one error that
// names the file: JSON nested past any authored depth, a template that includes itself, inclusion
// chains past the nesting limit, and a fan-out of inclusions past the object budget of one load.
TEST_F(ResourcesTest, TemplatesThatWouldBlowUpAreRefusedAtLoad) {
  // Each level opens an object and an array, so the JSON nests about twice as deep as `levels`.
  // The text stays well formed, leaving depth as the reason to refuse it.
  auto nestingOf = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
  };
  // Builds a template whose children are `times` inclusions of `nested`. For example, ("X", "P",
  // 2) gives {"name": "X", "children": [{"template": "P"}, {"template": "P"}]}.
  auto including = [](const std::string& name, const std::string& nested, int times) {
    std::string kids;
    for (int i = 0; i < times; ++i) kids += std::string(i ? ", " : "") + R"({"template": ")" + nested + R"("})";
    return R"({"name": ")" + name + R"(", "children": [)" + kids + "]}";
  };
  Write("Prefab/Deep.json", nestingOf(50000));
  Write("Materials/Deep.json", std::string(50000, '[') + std::string(50000, ']'));
  // Four self-inclusions rather than one: the loop below still expects a single error, not one for
  // each inclusion.
  Write("Prefab/Self.json", including("Self", "Prefab/Self", 4));
  Write("Prefab/LoopA.json", including("LoopA", "Prefab/LoopB", 1));
  Write("Prefab/LoopB.json", including("LoopB", "Prefab/LoopA", 1));
  // Chain/C0 includes Chain/C1 and so on: 17 levels of inclusion below C0.
  for (int i = 0; i < 17; ++i) {
    Write("Chain/C" + std::to_string(i) + ".json", including("C", "Chain/C" + std::to_string(i + 1), 1));
  }
  Write("Chain/C17.json", R"({"name": "End"})");
  // Fan/F0 includes Fan/F1 ten times and so on: a million objects from six small files.
  for (int i = 0; i < 6; ++i) {
    // Every level multiplies by ten: F0 leads to 10 copies of F1, 100 of F2, and so on to
    // 1,000,000 of F6. The chain is only six inclusions deep, so the object budget refuses it and
    // not the nesting limit.
    Write("Fan/F" + std::to_string(i) + ".json", including("F", "Fan/F" + std::to_string(i + 1), 10));
  }
  Write("Fan/F6.json", R"({"name": "End"})");

  struct Case {
    const char* path;
    const char* file;
    const char* what;
    // False by default, so only the bare array file goes through LoadJson; the others are
    // templates.
    bool json = false;
  };
  const Case cases[] = {
      {"Prefab/Deep", "Prefab/Deep.json", "nested deeper than"},
      {"Materials/Deep", "Materials/Deep.json", "nested deeper than", true},
      {"Prefab/Self", "Prefab/Self.json", "includes itself (Prefab/Self -> Prefab/Self)"},
      {"Prefab/LoopA", "Prefab/LoopA.json", "includes itself (Prefab/LoopA -> Prefab/LoopB -> Prefab/LoopA)"},
      {"Chain/C0", "Chain/C0.json", "more than 16 levels deep"},
      {"Fan/F0", "Fan/F0.json", "more than 50000 objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_FALSE(c.json ? Resources::LoadJson(c.path) != nullptr : Resources::LoadTemplate(c.path) != nullptr);
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    const std::string& text = log.entries()[0].text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(c.what), std::string::npos) << text;
  }

  // Right at the limits everything loads and builds: 16 levels of inclusion, ten thousand objects.
  LogCapture log;
  // Starting one file later than the refused C0 leaves C1 to C17, which is 16 inclusions and
  // exactly the limit.
  auto chain = Resources::LoadTemplate("Chain/C1");
  ASSERT_NE(chain, nullptr);
  SceneObject* top = chain->Instantiate();
  int levels = 0;
  // Follows the first child down to the leaf, counting steps; each inclusion adds one level, hence
  // 16.
  for (Transform* t = &top->transform(); t->childCount() > 0; t = t->GetChild(0)) ++levels;
  EXPECT_EQ(levels, 16);
  auto fan = Resources::LoadTemplate("Fan/F2");
  // F2 expands to 1 + 10 + 100 + 1,000 + 10,000 = 11,111 objects, within the budget of 50,000.
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->Instantiate()->transform().childCount(), 10);
  // The same log covers loading and building both templates, and its zero is the baseline for the
  // count of one below.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

  // A template parsed straight from text skips the load check; building it still stops at the budget.
  std::string error;
  // Ten copies of the 11,111-object F2 plus the root make 111,111 objects, past the budget. Parse
  // still succeeds, and the error appears only when Instantiate runs.
  auto direct = Template::Parse(including("Direct", "Fan/F2", 10), "Direct.json", &error);
  ASSERT_NE(direct, nullptr) << error;
  SceneObject* built = direct->Instantiate();
  // Stopping at the budget still returns a root with its ten direct children; the build is cut
  // short rather than returning null.
  EXPECT_EQ(built->transform().childCount(), 10);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "Direct.json: builds more than 50000 objects"));
}

TEST_F(ResourcesTest, LoadingASceneReplacesItsRootsAndKeepsTheKeptAlive) {
  Write("Scenes/A.json", R"({"name": "A", "children": [{"name": "Ground"}, {"name": "Hud"}]})");
  Write("Scenes/B.json", R"({"name": "B", "children": [{"name": "Street"}]})");
  ASSERT_TRUE(SceneLoader::Load("Scenes/A"));
  // A Ref tests false once its object is destroyed, so Ground's removal can be checked safely. Hud
  // is held by plain pointer, since KeepAlive is expected to carry it through the load.
  Ref<SceneObject> ground(World::Get().FindObjectByName("Ground"));
  SceneObject* hud = World::Get().FindObjectByName("Hud");
  World::Get().KeepAlive(*hud);
  ASSERT_TRUE(SceneLoader::Load("Scenes/B"));
  // A frame runs before the checks, so the old roots need only be gone by its end, not by the time
  // Load returns.
  Engine::Get().RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(ground);
  EXPECT_EQ(World::Get().FindObjectByName("Hud"), hud);
  EXPECT_NE(World::Get().FindObjectByName("Street"), nullptr);
  EXPECT_EQ(World::Get().sceneName(), "B");

  LogCapture log;
  EXPECT_FALSE(SceneLoader::Load("Scenes/Missing"));
  // Unlike LoadTemplate, which stays silent about a missing path, the scene loader reports it as
  // an error.
  EXPECT_TRUE(log.HasPart(LogLevel::Error, "Scenes/Missing"));
  EXPECT_NE(World::Get().FindObjectByName("Street"), nullptr) << "a failed load leaves the scene alone";
}

TEST_F(ResourcesTest, ABackgroundLoadFinishesOverTwoFrames) {
  Write("Scenes/A.json", R"({"name": "A", "children": [{"name": "Street"}]})");
  // The call itself builds nothing: progress is 0 and Street is absent until frames run. The first
  // frame leaves progress strictly between 0 and 1, and the second completes the load and puts the
  // scene in the world.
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
