// Component singletons: creation on first use, adopting a live one, duplicates removing themselves, and Launch.
#include "game/core/ComponentSingleton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/core/CoDelegator.h"
#include "game/core/Launch.h"
#include "game/data/SoundMgr.h"
#include "tests/game/core/SceneFixture.h"

namespace spine_test {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::World;

// Counts the components of one type on this object alone, which shows a missing one (0) as well as
// a doubled one (2 or more).
template <class T>
size_t CountOn(const SceneObject& o) {
  std::vector<T*> found;
  o.GetComponents(found);
  return found.size();
}

// Walks every object tree with an explicit stack and counts exact name matches. It does not look
// at the active flag, so inactive objects count as well.
int ObjectsNamed(const std::string& name) {
  int n = 0;
  std::vector<const SceneObject*> stack;
  // Both root lists are needed: an object kept alive across scene loads is listed apart from the
  // scene's own roots, and a singleton's object may be in either.
  for (const auto* roots : {&World::Get().sceneRoots(), &World::Get().keptAliveRoots()}) {
    for (const auto& r : *roots) stack.push_back(r.get());
  }
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    n += o->name() == name;
    for (const auto& c : o->children()) stack.push_back(c.get());
  }
  return n;
}

// Never finishes by itself, so in these tests it ends only by being stopped. The wait in each
// round gives control back to the engine; without it the first resume would loop forever.
engine::Routine Idle() {
  for (;;) co_await engine::WaitFrame{};
}

using ComponentSingletonTest = SceneTest;

// The pointer must stay the same both within a frame and after one has run. The missing warning
// shows that no second component was made and thrown away on the way.
TEST_F(ComponentSingletonTest, InstanceCreatesAnObjectNamedAfterTheClassOnce) {
  engine::LogCapture log;
  CoDelegator* host = CoDelegator::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject().name(), "CoDelegator");
  EXPECT_EQ(CoDelegator::Instance(), host);
  Frame();
  EXPECT_EQ(CoDelegator::Instance(), host);
  EXPECT_EQ(ObjectsNamed("CoDelegator"), 1);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

// Two carriers exist before the first Instance call. The one on the inactive object is passed over
// and the active one is taken, so no object named after the class is created and the count is 0.
TEST_F(ComponentSingletonTest, InstanceAdoptsALiveComponentAndSkipsInactiveOnes) {
  SceneObject* sleeping = SceneObject::Create("Sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<CoDelegator>();
  SceneObject* carrier = SceneObject::Create("Launch");
  auto* mine = carrier->AddComponent<CoDelegator>();
  EXPECT_EQ(CoDelegator::Instance(), mine);
  EXPECT_EQ(ObjectsNamed("CoDelegator"), 0);
}

// The first Instance call must come before the second component is added, because it decides which
// of the two is the duplicate. The whole object goes, not just the component, and its child goes
// with it.
TEST_F(ComponentSingletonTest, ADuplicateRemovesItselfAndItsObjectWithAWarning) {
  CoDelegator* first = CoDelegator::Instance();
  engine::LogCapture log;
  SceneObject* second = SceneObject::Create("Second");
  SceneObject::Create("Passenger", &second->transform());
  second->AddComponent<CoDelegator>();
  EXPECT_TRUE(log.Has(LogLevel::Warning, "has instance destory CoDelegator"));
  EXPECT_EQ(log.entries().size(), 1u);
  // The object still exists here, since destruction waits for the frame. The Ref can be tested
  // afterwards, when the raw pointer may no longer be used.
  engine::Ref<SceneObject> secondRef(second);
  Frame();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(World::Get().FindObjectByName("Passenger"), nullptr);
  EXPECT_EQ(CoDelegator::Instance(), first);
}

TEST_F(ComponentSingletonTest, AfterTheInstanceIsDestroyedTheNextUseMakesANewOne) {
  CoDelegator* first = CoDelegator::Instance();
  // The id is copied now because first must not be read once the frame has destroyed it.
  engine::ObjectId firstId = first->id();
  SceneObject::Destroy(&first->gameObject());
  // Going away this frame already counts as gone.
  CoDelegator* during = CoDelegator::Instance();
  EXPECT_NE(during->id(), firstId);
  Frame();
  // The old component is really removed during that frame. Its removal must not clear the instance
  // that has already taken its place.
  EXPECT_EQ(CoDelegator::Instance(), during);
  EXPECT_EQ(ObjectsNamed("CoDelegator"), 1);
}

TEST_F(ComponentSingletonTest, LaunchLogsItsBannerAndAddsTheHostAndSoundOnlyWhereMissing) {
  struct Case {
    const char* name;
    bool hostAlready, soundAlready;
  };
  const Case cases[] = {{"bare", false, false}, {"with host", true, false}, {"with both", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture resets the engine only around the whole test, so each case needs its own reset;
    // otherwise the host from the previous case would be adopted and would hide a missing one.
    engine::Engine::Get().Reset();
    SceneObject* start = SceneObject::Create("Launch");
    if (c.hostAlready) start->AddComponent<CoDelegator>();
    if (c.soundAlready) start->AddComponent<SoundMgr>();
    engine::LogCapture log;
    // Launch does its work inside AddComponent: the log and the components are checked below
    // without a frame being run.
    start->AddComponent<Launch>();

    ASSERT_GE(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text, " Launch Awake Begin......");
    EXPECT_EQ(log.entries()[1].text, " TarnicFrameWork Version:0.1.5");
    EXPECT_EQ(log.entries()[1].level, LogLevel::Info);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    // One count covers both halves of the rule: 0 would mean that a missing host was not added, 2
    // that an existing one was doubled.
    EXPECT_EQ(CountOn<CoDelegator>(*start), 1u);
    EXPECT_EQ(CountOn<SoundMgr>(*start), 1u);
    EXPECT_EQ(CoDelegator::Instance(), start->GetComponent<CoDelegator>());
    // It survives scene loads, and so does everything on it.
    EXPECT_TRUE(World::Get().IsKeptAlive(*start));
    World::Get().UnloadScene();
    EXPECT_FALSE(start->isDestroyPending());
  }
}

// An empty routine yields an invalid handle and one error, and nothing is scheduled. A running one
// can be stopped by the name it was started with or by its handle.
TEST_F(ComponentSingletonTest, TheHostRefusesAnEmptyRoutineAndRunsTheOthersUntilStopped) {
  engine::LogCapture log;
  EXPECT_FALSE(CoDelegator::Coroutine(engine::Routine{}).valid());
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_EQ(engine::Routines::Count(), 0u);

  engine::RoutineHandle h = CoDelegator::Coroutine(Idle(), "idle");
  EXPECT_TRUE(engine::Routines::IsRunning(h));
  CoDelegator::StopCoroutineEx("idle");
  // Stopping by name shows at once, without a frame in between. The second routine runs for a
  // frame first, so the handle is also tried on one that has already started.
  EXPECT_FALSE(engine::Routines::IsRunning(h));
  h = CoDelegator::Coroutine(Idle());
  Frame();
  CoDelegator::StopCoroutineEx(h);
  Frame();
  EXPECT_EQ(engine::Routines::Count(), 0u);
}

}  // namespace
}  // namespace spine_test
