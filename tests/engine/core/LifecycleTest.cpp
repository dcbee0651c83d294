// Component lifecycle: waking built trees, Start before Update, activation, deferred destruction, failing hooks.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixture.h"

namespace core_test {
namespace {

using engine::SceneObject;
using Lines = std::vector<std::string>;

// Notes, while it wakes, whether the rest of its tree was already built.
class TreeWitness : public engine::Component {
 public:
  void Awake() override {
    // The && order matters: GetComponent is reached through Find("A/A1") only once that lookup has
    // come back non-null. Looking for the Probe on A1 as well as the object shows that components,
    // not just names, are already attached deep in the tree.
    bool whole = transform().Find("A/A1") && transform().Find("B") &&
                 transform().Find("A/A1")->gameObject().GetComponent<Probe>() != nullptr;
    Note(whole ? "witness saw the whole tree" : "witness saw part of the tree");
  }
};

// Components that override only some hooks, and journal those: what data holders, meshes and the
// like look like to the frame loop.
class Bare : public engine::Component {};
class Stepper : public engine::Component {
 public:
  std::string label = "stepper";
  std::function<void()> onUpdate;
  void Update() override {
    Note(label + ".Update");
    if (onUpdate) onUpdate();
  }
};
class InheritedStepper : public Stepper {};  // overrides nothing itself: its Update is Stepper's
class Closer : public engine::Component {
 public:
  std::string label = "closer";
  void LateUpdate() override { Note(label + ".LateUpdate"); }
  void OnDisable() override { Note(label + ".OnDisable"); }
};

template <class T>
T* Add(SceneObject* object, std::string label) {
  T* c = object->AddComponent<T>();
  c->label = std::move(label);
  return c;
}

class LifecycleTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::RegisterComponent<Probe>("Probe").Field("label", &Probe::label);
    engine::RegisterComponent<TreeWitness>("TreeWitness");
    engine::RegisterComponent<Bare>("Bare");
    engine::RegisterComponent<Stepper>("Stepper").Field("label", &Stepper::label);
  }
};

// Every hook the world runs is one a component's type overrides: the journals of the components
// hold every call the world made, through waking, frames, hiding, showing and destruction.
TEST_F(LifecycleTest, OnlyTheHooksAComponentsTypeOverridesAreCalled) {
  const uint64_t before = engine::World::Get().hookCalls();
  std::string error;
  auto t = engine::Template::Parse(R"({
    "name": "Built", "components": [{"type": "Bare"}, {"type": "Stepper", "label": "built"}, {"type": "Bare"}],
    "children": [{"name": "Inner", "components": [{"type": "Bare"}]}]})",
                                   "Prefab/Built.json", &error);
  ASSERT_TRUE(t) << error;
  t->Instantiate();
  SceneObject* a = SceneObject::Create("A");
  a->AddComponent<Bare>();
  Add<Stepper>(a, "a");
  SceneObject* crowd = SceneObject::Create("Crowd");
  for (int i = 0; i < 20; ++i) SceneObject::Create("Extra", &crowd->transform())->AddComponent<Bare>();
  SceneObject* c = SceneObject::Create("C");
  Add<Closer>(c, "c");
  Add<InheritedStepper>(c, "i");
  c->AddComponent<Bare>();
  AddProbe(c, "p");
  Frames(2, 0.02f);
  c->SetActive(false);
  c->SetActive(true);
  SceneObject::Destroy(crowd);
  SceneObject::Destroy(c);
  Frame(0.02f);

  EXPECT_EQ(engine::World::Get().hookCalls() - before, Journal().size());
  EXPECT_EQ(Take(true), (Lines{"p.Awake",       "p.OnEnable",      "p.Start",         "built.Update",    "a.Update",
                           "i.Update",      "p.Update",        "c.LateUpdate",    "p.LateUpdate",    "p.FixedUpdate",
                           "built.Update",  "a.Update",        "i.Update",        "p.Update",        "c.LateUpdate",
                           "p.LateUpdate",  "c.OnDisable",     "p.OnDisable",     "p.OnEnable",      "p.FixedUpdate",
                           "built.Update",  "a.Update",        "i.Update",        "p.Update",        "c.LateUpdate",
                           "p.LateUpdate",  "c.OnDisable",     "p.OnDisable",     "p.OnDestroy"}));
}

// Components of different hooks hidden, shown, added, disabled and destroyed by another's Update
// keep the turns they had in each pass, and take no step twice or early.
TEST_F(LifecycleTest, ComponentsChangedMidFrameKeepTheirTurnsInEveryPass) {
  const uint64_t before = engine::World::Get().hookCalls();
  size_t calls = 0;  // journal lines so far
  SceneObject* first = SceneObject::Create("First");
  Closer* c1 = Add<Closer>(first, "c1");
  Stepper* boss = Add<Stepper>(SceneObject::Create("Boss"), "boss");
  SceneObject* pooled = SceneObject::Create("Pooled");
  Add<Stepper>(pooled, "s");
  Add<Closer>(pooled, "c");
  Stepper* doomed = Add<Stepper>(SceneObject::Create("Doomed"), "d");
  Closer* last = Add<Closer>(SceneObject::Create("Last"), "last");
  Frame();
  calls += Take().size();

  int frame = 0;
  boss->onUpdate = [&] {
    ++frame;
    if (frame == 1) {
      pooled->SetActive(false);  // hidden and shown again: same turn, one step
      pooled->SetActive(true);
      c1->SetEnabled(false);  // enabled again before its turn: it keeps it
      c1->SetEnabled(true);
      last->SetEnabled(false);
      Add<Closer>(&boss->gameObject(), "new");  // waits for the next frame
      boss->gameObject().AddComponent<Bare>();
      engine::Component::Destroy(doomed);  // still steps this frame
    }
  };
  Frame();
  EXPECT_EQ(Take(), (Lines{"boss.Update", "c.OnDisable", "c1.OnDisable", "last.OnDisable", "s.Update", "d.Update",
                           "c1.LateUpdate", "c.LateUpdate"}));
  calls += 8;
  last->SetEnabled(true);
  Frame();
  calls += 6;
  // Enabled again after the frame gave its place up, it comes after the one added meanwhile.
  EXPECT_EQ(Take(), (Lines{"boss.Update", "s.Update", "c1.LateUpdate", "c.LateUpdate", "new.LateUpdate", "last.LateUpdate"}));
  EXPECT_EQ(engine::World::Get().hookCalls() - before, calls);
}

// The expected order is depth first: a1, the child of A, wakes before B, the sibling of A. Within
// an object the components go in authored order, and each one gets Awake and then OnEnable before
// the next one wakes.
TEST_F(LifecycleTest, InstantiationWakesTheBuiltTreeParentsFirstComponentsInOrder) {
  std::string error;
  auto t = engine::Template::Parse(R"({
    "name": "Root",
    "components": [{"type": "TreeWitness"}, {"type": "Probe", "label": "root1"}, {"type": "Probe", "label": "root2"}],
    "children": [
      {"name": "A", "components": [{"type": "Probe", "label": "a"}],
       "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b"}]}
    ]})",
                                   "Prefab/Tree.json", &error);
  ASSERT_TRUE(t) << error;

  // No frame runs before the journal is read, so the whole wake-up has to happen inside
  // Instantiate.
  t->Instantiate();
  EXPECT_EQ(Take(), (Lines{"witness saw the whole tree", "root1.Awake", "root1.OnEnable", "root2.Awake",
                           "root2.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake",
                           "b.OnEnable"}));

  Frame();
  Lines frame = Take();
  // Stops the test before begin() + 5 could run past the end of a short journal. Only the first
  // five lines are compared, which is enough to show that all five Starts come before the first
  // Update.
  ASSERT_GE(frame.size(), 5u);
  EXPECT_EQ(Lines(frame.begin(), frame.begin() + 5), (Lines{"root1.Start", "root2.Start", "a.Start", "a1.Start", "b.Start"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndAComponentAddedInUpdateStartsNextFrame) {
  SceneObject* host = SceneObject::Create("Host");
  bool added = false;
  AddProbe(host, "a", [&](Probe& self, std::string_view hook) {
    // The flag lets the hook add one component; without it, another "late" would appear in each
    // later Update.
    if (hook == "Update" && !added) {
      added = true;
      AddProbe(&self.gameObject(), "late");
    }
  });
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));

  Frame();
  // The new component wakes inside the Update of a, yet gets no Start, Update or LateUpdate in
  // that frame. In the next frame its Start comes ahead of a.Update, so Start runs as a pass of
  // its own before the Updates.
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

// A hook that moves a sibling away mid-walk: the moved object keeps its own state, the rest of the
// tree (grandchildren included) still follows the parent.
TEST_F(LifecycleTest, ADisableHookThatReparentsASiblingLeavesTheRestOfTheTreeConsistent) {
  // B sits between A and C on purpose. A's hook takes B out of the child list while the
  // deactivation is going through that list, so a walk by live index would step over C. C carries
  // no probe; C1's line shows that the walk got past the gap and down to the grandchild.
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* a = SceneObject::Create("A", &parent->transform());
  SceneObject* b = SceneObject::Create("B", &parent->transform());
  SceneObject* c = SceneObject::Create("C", &parent->transform());
  SceneObject* c1 = SceneObject::Create("C1", &c->transform());
  AddProbe(a, "a", [b](Probe&, std::string_view hook) {
    // Runs before the walk has reached B. Under no parent B depends on its own flag alone, which
    // is still on, so it gets no OnDisable.
    if (hook == "OnDisable") b->transform().SetParent(nullptr, true);
  });
  AddProbe(b, "b");
  AddProbe(c1, "c1");
  // Drops the wake-up lines so that the next comparison holds just the deactivation.
  Take();

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "c1.OnDisable"}));
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_FALSE(c1->activeInHierarchy());

  // B is no longer in this tree and was not disabled, so no line for b may appear here.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.OnEnable", "c1.OnEnable"}));
  EXPECT_TRUE(c1->activeInHierarchy());
}

TEST_F(LifecycleTest, ActivatingAParentDisablesAndEnablesItsSubtreeAndInactiveObjectsDoNotUpdate) {
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* child = SceneObject::Create("Child", &parent->transform());
  SceneObject* sleeper = SceneObject::Create("Sleeper", &child->transform());
  // Switched off before its probe is added, so the probe is attached without waking: there is no
  // s.Awake in the first comparison.
  sleeper->SetActive(false);
  AddProbe(parent, "p");
  AddProbe(child, "c");
  AddProbe(sleeper, "s");
  EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  // Uses up the Start hooks, so the later frames show just Update and LateUpdate.
  Frame();
  Take();

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
  // SetActive on the parent leaves the child's own flag alone; the state in the hierarchy combines
  // that flag with those of the ancestors. This is what lets the child come back by itself when
  // the parent does.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(2);
  EXPECT_EQ(Take(), Lines{});

  // The sleeper stays asleep: its own flag is still off.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"p.OnEnable", "c.OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));

  // Awake was put off until the object first became active, and it runs inside this call. Start
  // still waits for the next frame.
  sleeper->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"s.Awake", "s.OnEnable"}));
  // Switches off one component, not its object. The child stays active, so the sleeper below it
  // goes on updating in the next frame while c is left out.
  child->GetComponent<Probe>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"c.OnDisable"}));
  Frame();
  EXPECT_EQ(Take(), (Lines{"s.Start", "p.Update", "s.Update", "p.LateUpdate", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameThenRefsReadNull) {
  SceneObject* keeper = SceneObject::Create("Keeper");
  SceneObject* doomed = SceneObject::Create("Doomed");
  SceneObject* doomedChild = SceneObject::Create("Inner", &doomed->transform());
  Probe* a = AddProbe(keeper, "a");
  AddProbe(doomed, "d");
  Probe* inner = AddProbe(doomedChild, "i");
  Probe* extra = AddProbe(keeper, "x");
  Frame();
  Take();

  engine::Ref<SceneObject> doomedRef(doomed);
  engine::Ref<Probe> innerRef(inner);
  engine::Ref<Probe> extraRef(extra);
  engine::Ref<engine::Transform> innerTransform(&doomedChild->transform());  // goes with its object
  EXPECT_EQ(innerTransform.Get(), &doomedChild->transform());
  bool stillThere = false;
  a->action = [&](Probe&, std::string_view hook) {
    if (hook != "Update") return;
    SceneObject::Destroy(doomedRef.Get());
    SceneObject::Destroy(doomedRef.Get());  // a second request changes nothing
    engine::Component::Destroy(extraRef.Get());
    stillThere = doomedRef && innerRef && extraRef;
  };
  Frame();
  a->action = nullptr;
  EXPECT_TRUE(stillThere);
  // Everything still runs this frame; the hooks of the doomed come after LateUpdate, each once.
  EXPECT_EQ(Take(), (Lines{"a.Update", "d.Update", "i.Update", "x.Update", "a.LateUpdate", "d.LateUpdate",
                           "i.LateUpdate", "x.LateUpdate", "d.OnDisable", "d.OnDestroy", "i.OnDisable", "i.OnDestroy",
                           "x.OnDisable", "x.OnDestroy"}));
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(innerRef);
  EXPECT_FALSE(extraRef);
  EXPECT_FALSE(innerTransform);
  EXPECT_EQ(engine::World::Get().FindObjectByName("Inner"), nullptr);
  EXPECT_EQ(keeper->components().size(), 1u);

  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Update", "a.LateUpdate"}));
}

// An engine reset tears the world down: whatever a component subscribed in its life it must be
// able to drop, so every live one gets its disable and destroy hooks, once, kept-alive roots too.
TEST_F(LifecycleTest, ClearingTheWorldRunsEveryLiveComponentsDestroyHooksOnce) {
  SceneObject* root = SceneObject::Create("Root");
  AddProbe(root, "r");
  AddProbe(SceneObject::Create("Child", &root->transform()), "c");
  SceneObject* kept = SceneObject::Create("Kept");
  AddProbe(kept, "k");
  engine::World::Get().KeepAlive(*kept);
  SceneObject* queued = SceneObject::Create("Queued");
  AddProbe(queued, "q");
  SceneObject* hidden = SceneObject::Create("Hidden");
  AddProbe(hidden, "h");
  Frame();
  // The OnDisable of h happens here and is dropped by the Take below. That is why Clear later
  // gives h an OnDestroy alone.
  hidden->SetActive(false);
  // No frame follows before Clear, so this request is still pending when the world is torn down.
  // Its object goes first, and its hooks must not be repeated by the sweep over the live ones.
  SceneObject::Destroy(queued);
  Take();

  engine::World::Get().Clear();
  EXPECT_EQ(Take(), (Lines{"q.OnDisable", "q.OnDestroy", "r.OnDisable", "r.OnDestroy", "c.OnDisable", "c.OnDestroy",
                           "h.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
  // Nothing is left to tear down, so a second call must not run a hook again.
  engine::World::Get().Clear();
  EXPECT_TRUE(Take().empty());
}

// A pool hides an object and hands it out again in the same frame: it must not take a second step.
TEST_F(LifecycleTest, AnObjectHiddenAndShownAgainDuringUpdateUpdatesOncePerFrame) {
  // Its probe is added before the pool's, and updates follow the order in which components were
  // added. It has therefore had its step by the time the pool hides and shows it.
  SceneObject* pooled = SceneObject::Create("Pooled");
  AddProbe(pooled, "pooled");
  AddProbe(SceneObject::Create("Pool"), "pool", [&](Probe&, std::string_view hook) {
    if (hook != "Update") return;
    pooled->SetActive(false);
    pooled->SetActive(true);
  });
  Frame();
  Take();
  Frames(2);
  // It keeps its turn in the passes, so the order does not change either.
  EXPECT_EQ(Take(), (Lines{"pooled.Update", "pool.Update", "pooled.OnDisable", "pooled.OnEnable", "pooled.LateUpdate",
                           "pool.LateUpdate", "pooled.Update", "pool.Update", "pooled.OnDisable", "pooled.OnEnable",
                           "pooled.LateUpdate", "pool.LateUpdate"}));

  // Handed back out before its turn came, it still takes its one step.
  SceneObject* later = SceneObject::Create("Later");
  // Here the pool's probe is added first, so the object is hidden and shown before its own turn in
  // the pass.
  AddProbe(SceneObject::Create("EarlyPool"), "early", [&](Probe&, std::string_view hook) {
    if (hook != "Update") return;
    later->SetActive(false);
    later->SetActive(true);
  });
  AddProbe(later, "later");
  Frame();
  Take();
  Frames(3);
  Lines steps;
  // The first pair is still running and fills the journal too, so only the lines of "later" are
  // counted: three frames must give three steps.
  for (const auto& e : Take()) {
    if (e == "later.Update") steps.push_back(e);
  }
  EXPECT_EQ(steps.size(), 3u);
}

// A hook that throws is logged with the object's path and its text; every other hook, of this
// component and of the one beside it, still runs.
TEST_F(LifecycleTest, AThrowingHookIsLoggedWithThePathAndTheFrameGoesOn) {
  // The hooks expected of both probes, call by call: creation and the first frame give Awake to
  // LateUpdate, the second frame FixedUpdate to LateUpdate, hiding and showing OnDisable and
  // OnEnable, and the last frame FixedUpdate to OnDestroy.
  const Lines fullLife = {"Awake",       "OnEnable",  "Start",    "Update",      "LateUpdate", "FixedUpdate",
                          "Update",      "LateUpdate", "OnDisable", "OnEnable",    "FixedUpdate", "Update",
                          "LateUpdate",  "OnDisable", "OnDestroy"};
  const char* hooks[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
  for (const char* hook : hooks) {
    SCOPED_TRACE(hook);
    // Every round starts from a fresh engine, an empty journal and its own log capture, so the
    // counts below belong to one hook.
    engine::Engine::Get().Reset();
    Journal().clear();
    engine::LogCapture log;

    SceneObject* root = SceneObject::Create("Root");
    SceneObject* kid = SceneObject::Create("Kid", &root->transform());
    auto bad = std::make_unique<Probe>();
    bad->label = "bad";
    bad->throwIn = hook;
    // The failing probe goes in ahead of the good one, so in each pass the good one's hook comes
    // after the throw.
    kid->AddComponent(std::move(bad));
    AddProbe(kid, "good");
    Frames(2, 0.02f);
    kid->SetActive(false);
    kid->SetActive(true);
    SceneObject::Destroy(kid);
    Frame(0.02f);

    Lines good, bad2;
    int thrown = 0;
    // rfind with position 0 tests for a prefix; substr then cuts off "good." (5 characters) or
    // "bad." (4), which lets both lists be compared with the same sequence.
    for (const auto& e : Journal()) {
      if (e.rfind("good.", 0) == 0) good.push_back(e.substr(5));
      if (e.rfind("bad.", 0) == 0) bad2.push_back(e.substr(4));
      if (e == std::string("bad.") + hook) ++thrown;
    }
    EXPECT_EQ(good, fullLife);
    EXPECT_EQ(bad2, fullLife);
    // Without this, a hook that never ran would pass the next check as zero errors for zero
    // throws. With "Update", the sequence holds three calls, so three errors are expected.
    ASSERT_GT(thrown, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), thrown);
    for (const auto& entry : log.entries()) {
      if (entry.level != engine::LogLevel::Error) continue;
      EXPECT_NE(entry.text.find("Root/Kid"), std::string::npos) << entry.text;
      EXPECT_NE(entry.text.find(std::string("bad broke in ") + hook), std::string::npos) << entry.text;
    }
  }
}

}  // namespace
}  // namespace core_test
