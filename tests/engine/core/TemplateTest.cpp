// Templates: load-time validation naming the file and object path, building nested trees, inactive nodes.
#include "engine/core/Template.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixture.h"

namespace core_test {
namespace {

using engine::SceneObject;
using Lines = std::vector<std::string>;

// The JSON spells these values with the names passed to Enum in SetUp, not with numbers, so a
// value added here can't be authored until it is registered there.
enum class SprayMode { Jet, Fog };

// Has one member for each kind of value the templates below author: float, int, bool, text,
// vector, colour, enum and list. It overrides no hook, so it adds nothing to the journal.
class Nozzle : public engine::Component {
 public:
  // The initializers matter: a field the JSON leaves out keeps its value from here, and the
  // nested-tree test reads this 1.0 back from a Nozzle with no fields authored.
  float pressure = 1.0f;
  int count = 0;
  bool open = false;
  std::string label;
  glm::vec3 aim{0.0f};
  engine::Color tint;
  SprayMode mode = SprayMode::Jet;
  std::vector<int> stops;
};

class TemplateTest : public CoreTest {
 protected:
  // Types are looked up by their registered name when a template is parsed, so both must be
  // registered before a test calls Load. Hose is left unregistered because one of the bad cases
  // relies on its being unknown.
  void SetUp() override {
    CoreTest::SetUp();
    engine::RegisterComponent<Probe>("Probe").Field("label", &Probe::label);
    // The strings are the keys the JSON must use, matched exactly: the case with "presure" is
    // refused because no field has that name.
    engine::RegisterComponent<Nozzle>("Nozzle")
        .Field("pressure", &Nozzle::pressure)
        .Field("count", &Nozzle::count)
        .Field("open", &Nozzle::open)
        .Field("label", &Nozzle::label)
        .Field("aim", &Nozzle::aim)
        .Field("tint", &Nozzle::tint)
        .Field("stops", &Nozzle::stops)
        .Enum("mode", &Nozzle::mode, {{"Jet", SprayMode::Jet}, {"Fog", SprayMode::Fog}});
  }

  // Parses text held in memory. The path is only a label, and the refusal test looks for it in
  // each error message.
  static std::shared_ptr<engine::Template> Load(const std::string& json, std::string* error) {
    return engine::Template::Parse(json, "Prefab/FireEngine.json", error);
  }
};

// The cab of a truck, with whatever the case puts on it.
std::string Truck(const std::string& cab) {
  // The argument lands inside the Cab object, after its name and a comma, so it must be bare
  // "key": value text without braces of its own. Body comes first so that an error has to point to
  // the right child, not just to the first one.
  return R"({"name": "Truck", "children": [{"name": "Body"}, {"name": "Cab", )" + cab + "}]}";
}

TEST_F(TemplateTest, ABadTemplateIsRefusedWithTheFileAndTheObjectPath) {
  struct Case {
    std::string json;
    std::string where;  // object path in the message
    std::string what;   // the part that names the fault
  };
  // Each row holds a single fault, so the message can only be about that one. The "Mist" row looks
  // for the list of accepted names instead of the bad value, the Seat row puts the fault one level
  // deeper to check that the path grows with it, and the last row is cut off mid-object, so it
  // fails as JSON before there is any object to name.
  const Case cases[] = {
      {Truck(R"("components": [{"type": "Hose"}])"), "Truck/Cab", "Hose"},
      {Truck(R"("components": [{"type": "Nozzle", "presure": 2}])"), "Truck/Cab", "presure"},
      {Truck(R"("components": [{"type": "Nozzle", "pressure": "high"}])"), "Truck/Cab", "pressure"},
      {Truck(R"("components": [{"type": "Nozzle", "count": 1.5}])"), "Truck/Cab", "count"},
      {Truck(R"("components": [{"type": "Nozzle", "open": 1}])"), "Truck/Cab", "open"},
      {Truck(R"("components": [{"type": "Nozzle", "mode": "Mist"}])"), "Truck/Cab", "Jet, Fog"},
      {Truck(R"("components": [{"type": "Nozzle", "tint": "#12"}])"), "Truck/Cab", "tint"},
      {Truck(R"("components": [{"type": "Nozzle", "aim": [1, 2]}])"), "Truck/Cab", "aim"},
      {Truck(R"("components": [{"type": "Nozzle", "stops": [1, "x"]}])"), "Truck/Cab", "stops"},
      {Truck(R"("components": [{"pressure": 2}])"), "Truck/Cab", "type"},
      {Truck(R"("colour": "red")"), "Truck/Cab", "colour"},
      {Truck(R"("layer": "Basement")"), "Truck/Cab", "Basement"},
      {Truck(R"("position": [1, 2])"), "Truck/Cab", "3-vector"},
      {Truck(R"("children": [{"name": "Seat", "components": [{"type": "Nozzle", "count": "two"}]}])"),
       "Truck/Cab/Seat", "count"},
      {R"({"name": "Truck", "components": {"type": "Nozzle"}})", "Truck", "components"},
      // The mark of a generated file stands at the file's top and names the program.
      {Truck(R"("generated": "scripts/make-trucks.py")"), "Truck/Cab", "unknown key 'generated'"},
      {R"({"name": "Truck", "generated": true})", "Truck", "'generated' must be text"},
      {"{\"name\": \"Truck\",", "", "JSON"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so text left by an earlier failure can't satisfy the searches below.
    std::string error;
    EXPECT_EQ(Load(c.json, &error), nullptr) << c.json;
    EXPECT_NE(error.find("Prefab/FireEngine.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
  }
  // Checking the fields builds nothing in the scene.
  EXPECT_TRUE(engine::World::Get().sceneRoots().empty());
}

TEST_F(TemplateTest, AGeneratedFilesMarkIsAcceptedAndBuildsNothing) {
  // Lacks its opening brace but has the closing one, so the same text can follow either a plain
  // "{" or a "{" with the mark in front. The two templates then differ in nothing but the mark.
  const std::string body = R"("name": "Truck", "components": [{"type": "Nozzle"}], "children": [{"name": "Cab"}]})";
  std::string error;
  auto marked = Load(R"({"generated": "written by scripts/make-trucks.py", )" + body, &error);
  ASSERT_TRUE(marked) << error;
  auto plain = Load("{" + body, &error);
  ASSERT_TRUE(plain) << error;
  SceneObject* a = marked->Instantiate();
  SceneObject* b = plain->Instantiate();
  EXPECT_EQ(a->name(), b->name());
  EXPECT_EQ(a->components().size(), b->components().size());
  EXPECT_EQ(a->transform().childCount(), b->transform().childCount());
}

TEST_F(TemplateTest, BuildsNestedChildrenWithTheirPropertiesAndFields) {
  std::string error;
  // Truck gives its layer by name and Ladder by number, covering both forms. Rung's Nozzle authors
  // no fields, and Hose carries two components of one type.
  auto t = Load(R"({
    "name": "Truck", "tag": "Vehicle", "layer": "Water", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [{"type": "Nozzle", "pressure": 3.5, "count": 4, "open": true, "label": "main", "aim": [0, 1, 0],
                    "tint": "#FF000080", "mode": "Fog", "stops": [3, 1, 2]}],
    "children": [
      {"name": "Ladder", "layer": 9, "position": [0, 1, 0],
       "children": [{"name": "Rung", "components": [{"type": "Nozzle"}]}]},
      {"name": "Hose", "components": [{"type": "Nozzle", "label": "spare"}, {"type": "Nozzle", "label": "second"}]}
    ]})",
                &error);
  ASSERT_TRUE(t) << error;
  SceneObject* parent = SceneObject::Create("Station");
  // Built under Station, so paths start there. Truck stands at y 2 with scale 2, so Ladder's local
  // y of 1 ends up at world y 2 + 2 * 1 = 4.
  SceneObject* truck = t->Instantiate(&parent->transform());

  EXPECT_EQ(truck->parentObject(), parent);
  EXPECT_EQ(truck->name(), "Truck");
  EXPECT_EQ(truck->tag(), "Vehicle");
  EXPECT_EQ(truck->layer(), engine::Layers::NameToLayer("Water"));
  EXPECT_EQ(truck->transform().localPosition(), glm::vec3(1, 2, 3));
  // Compared with a tolerance because the angle may pick up float rounding on its way through the
  // rotation.
  EXPECT_NEAR(truck->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(truck->transform().localScale(), glm::vec3(2.0f));

  auto* n = truck->GetComponent<Nozzle>();
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->pressure, 3.5f);
  EXPECT_EQ(n->count, 4);
  EXPECT_TRUE(n->open);
  EXPECT_EQ(n->label, "main");
  EXPECT_EQ(n->aim, glm::vec3(0, 1, 0));
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_FLOAT_EQ(n->tint.a, 128.0f / 255.0f);
  EXPECT_EQ(n->mode, SprayMode::Fog);
  // The authored order is out of sequence on purpose for this check: a list that came back sorted
  // would fail.
  EXPECT_EQ(n->stops, (std::vector<int>{3, 1, 2}));

  // An assert, not an expectation, because the next lines index the children. They also pin the
  // children to file order.
  ASSERT_EQ(truck->transform().childCount(), 2);
  EXPECT_EQ(truck->transform().GetChild(0)->gameObject().name(), "Ladder");
  EXPECT_EQ(truck->transform().GetChild(1)->gameObject().name(), "Hose");
  EXPECT_EQ(truck->transform().Find("Ladder")->gameObject().layer(), 9);
  SceneObject& rung = truck->transform().Find("Ladder/Rung")->gameObject();
  EXPECT_EQ(rung.path(), "Station/Truck/Ladder/Rung");
  EXPECT_FLOAT_EQ(rung.GetComponent<Nozzle>()->pressure, 1.0f);  // unauthored fields keep their defaults
  std::vector<Nozzle*> hose;
  truck->transform().Find("Hose")->gameObject().GetComponents(hose);
  // Guards the indexing below. The two come back in the order they are authored, which is what
  // tells apart components of the same type.
  ASSERT_EQ(hose.size(), 2u);
  EXPECT_EQ(hose[0]->label, "spare");
  EXPECT_EQ(hose[1]->label, "second");
  // World placement goes through the parents: yaw 90 and scale 2 send the ladder's local +y up by 2.
  EXPECT_NEAR(truck->transform().Find("Ladder")->position().y, 4.0f, 1e-4f);

  // A second copy is its own tree.
  SceneObject* other = t->Instantiate();
  // Changes the second tree only; n still points into the first, so a component shared between
  // copies would show up as 99 there.
  other->GetComponent<Nozzle>()->count = 99;
  EXPECT_EQ(n->count, 4);
}

TEST_F(TemplateTest, InactiveNodesDoNotWakeUntilActivated) {
  std::string error;
  // Only Spare is authored inactive. Tank has no flag of its own and is off through its parent,
  // and Pump comes after them to show that waking skips the inactive branch and carries on with
  // the next sibling.
  auto t = Load(R"({
    "name": "Station", "components": [{"type": "Probe", "label": "station"}],
    "children": [
      {"name": "Spare", "active": false, "components": [{"type": "Probe", "label": "spare"}],
       "children": [{"name": "Tank", "components": [{"type": "Probe", "label": "tank"}]}]},
      {"name": "Pump", "components": [{"type": "Probe", "label": "pump"}]}
    ]})",
                &error);
  ASSERT_TRUE(t) << error;
  SceneObject* station = t->Instantiate();
  EXPECT_EQ(Take(), (Lines{"station.Awake", "station.OnEnable", "pump.Awake", "pump.OnEnable"}));
  SceneObject& spare = station->transform().Find("Spare")->gameObject();
  EXPECT_FALSE(spare.activeSelf());
  EXPECT_FALSE(station->transform().Find("Spare/Tank")->gameObject().activeInHierarchy());
  Frame();
  // Every Start comes before the first Update, and the sleeping branch adds no line at all.
  EXPECT_EQ(Take(), (Lines{"station.Start", "pump.Start", "station.Update", "pump.Update", "station.LateUpdate",
                           "pump.LateUpdate"}));

  // The first activation runs the Awake that was put off, then OnEnable, for Spare and then for
  // Tank, which becomes active along with its parent.
  spare.SetActive(true);
  EXPECT_EQ(Take(), (Lines{"spare.Awake", "spare.OnEnable", "tank.Awake", "tank.OnEnable"}));
  Frame();
  Lines frame = Take();
  // Keeps begin() + 2 within the journal. Only the first two lines are compared: the late wakers
  // get their Start ahead of the Updates of objects already running.
  ASSERT_GE(frame.size(), 2u);
  EXPECT_EQ(Lines(frame.begin(), frame.begin() + 2), (Lines{"spare.Start", "tank.Start"}));
}

TEST_F(TemplateTest, ASceneFileMakesEachChildARootAndWakesThemAfterAllAreBuilt) {
  std::string error;
  auto t = Load(R"({"name": "Start", "children": [
      {"name": "Launch", "components": [{"type": "Probe", "label": "launch"}]},
      {"name": "Light", "components": [{"type": "Probe", "label": "light"}]}]})",
                &error);
  ASSERT_TRUE(t) << error;
  // The top object isn't built as a parent here: its name becomes the scene's name and its
  // children come back as roots, in file order.
  auto roots = t->InstantiateAsScene();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(engine::World::Get().sceneName(), "Start");
  EXPECT_EQ(roots[0]->parentObject(), nullptr);
  EXPECT_EQ(engine::World::Get().FindObjectByName("Light"), roots[1]);
  EXPECT_EQ(Take(), (Lines{"launch.Awake", "launch.OnEnable", "light.Awake", "light.OnEnable"}));
}

}  // namespace
}  // namespace core_test
