// Pooled objects: clone naming, first-in first-out reuse, position reset, the template cache and misses.
#include "game/data/ObjectPool.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

using engine::LogLevel;
using engine::SceneObject;

namespace {

const std::filesystem::path kPoolFixtures =
    std::filesystem::path(BRIGADE_ASSETS_DIR).parent_path() / "tests" / "fixtures" / "pool";

// Compares component by component within 0.0001, since positions that pass through parent
// transforms pick up rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// The pool is a shared instance and is not rebuilt with the engine. Its lists and templates are
// therefore emptied by hand after the engine reset, and Init then makes a new root in the new
// world.
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::Resources::SetRoot(kPoolFixtures);
    pool.poolDic.clear();
    pool.GODic.clear();
    pool.Init();
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, TwoGetsWithNothingRecycledMakeTwoClonesUnderThePoolRoot) {
  ASSERT_NE(pool.PoolTrans(), nullptr);
  EXPECT_EQ(pool.PoolTrans()->gameObject().name(), "Pool");
  SceneObject* a = pool.Get("Water");
  SceneObject* b = pool.Get("Water");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  for (SceneObject* o : {a, b}) {
    // The suffix matters beyond display: returned objects are filed in poolDic under this full
    // name, not under the name passed to Get.
    EXPECT_EQ(o->name(), "Water(Clone)");
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->transform().parent(), pool.PoolTrans());
    // The template's own local placement is kept.
    EXPECT_TRUE(Near(o->transform().localPosition(), {0.5f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(o->transform().localScale(), glm::vec3(0.2f)));
    EXPECT_NE(o->transform().Find("Drop"), nullptr);
  }
}

TEST_F(ObjectPoolTest, RecycledObjectsComeBackFirstInFirstOutShownUnderTheRequestedParent) {
  SceneObject* a = pool.Get("Water");
  SceneObject* b = pool.Get("Water");
  SceneObject* c = pool.Get("Water");
  SceneObject* window = SceneObject::Create("Window");

  // Recycle hands back its argument. One object is returned with true and the other with false,
  // and both end up hidden and queued.
  EXPECT_EQ(pool.Recycle(a, true), a);
  pool.Recycle(b, false);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pool.poolDic["Water(Clone)"].size(), 2u);

  // a was returned first and so comes out first; a stack would give b here.
  EXPECT_EQ(pool.Get("Water", &window->transform(), false), a);
  EXPECT_EQ(pool.Get("Water", &window->transform(), false), b);
  for (SceneObject* o : {a, b}) {
    // Checks the whole parent chain, so the object is really visible in the window and not just
    // switched on itself.
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(o->transform().parent(), &window->transform());
  }
  SceneObject* d = pool.Get("Water");
  // c was never returned, so it must not be handed out a second time.
  EXPECT_TRUE(d != a && d != b && d != c) << "an empty list makes a new object";
  EXPECT_EQ(pool.Recycle(nullptr, true), nullptr);
}

TEST_F(ObjectPoolTest, ResetZeroesLocalPositionAndRotationButKeepsScale) {
  SceneObject* holder = SceneObject::Create("Holder");
  // The holder is moved and turned so that local and world placement differ. With a holder at the
  // origin, keeping one would look the same as keeping the other.
  holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
  holder->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});

  SceneObject* o = pool.Get("Water");
  o->transform().SetPosition({3.0f, 4.0f, 5.0f});
  o->transform().SetLocalScale(glm::vec3(2.0f));
  pool.Recycle(o, true);
  // The placement is read after Recycle, so the comparison covers just what Get does when it moves
  // the object under its new parent.
  const glm::vec3 worldBefore = o->transform().position();
  const glm::quat rotationBefore = o->transform().rotation();

  ASSERT_EQ(pool.Get("Water", &holder->transform(), false), o);
  EXPECT_TRUE(Near(o->transform().position(), worldBefore)) << "without a reset it stays where it was";
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(glm::abs(glm::dot(o->transform().rotation(), rotationBefore)), 1.0f, 1e-4f);

  pool.Recycle(o, true);
  ASSERT_EQ(pool.Get("Water", &holder->transform(), true), o);
  EXPECT_TRUE(Near(o->transform().localPosition(), glm::vec3(0.0f)));
  EXPECT_TRUE(Near(o->transform().localEulerAngles(), glm::vec3(0.0f)));
  EXPECT_TRUE(Near(o->transform().position(), holder->transform().position()));
  // The holder is not scaled, so the world scale equals the object's own 2, which the reset leaves
  // alone.
  EXPECT_TRUE(Near(o->transform().lossyScale(), glm::vec3(2.0f)));

  // o is in use again, so this is a new clone. The reset moves it from the template's (0.5, 1, 0)
  // to zero.
  SceneObject* fresh = pool.Get("Water", true);
  EXPECT_TRUE(Near(fresh->transform().localPosition(), glm::vec3(0.0f)));
  EXPECT_TRUE(Near(fresh->transform().localScale(), glm::vec3(0.2f))) << "a new object keeps the template's scale";
}

TEST_F(ObjectPoolTest, ANameLoadedWithoutAPathKeepsItsTemplateWhenAPathIsGivenLater) {
  // The first request caches the Coin template. The object is not returned, so the second request
  // has to build a clone and shows which template it uses.
  SceneObject* first = pool.Get("Coin");
  SceneObject* second = pool.Get("Alt", "Coin", false);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Front belongs to the template loaded first and OtherFront to the one under Alt. Templates are
  // cached by name alone, so the path in the second call has no effect.
  EXPECT_NE(second->transform().Find("Front"), nullptr);
  EXPECT_EQ(second->transform().Find("OtherFront"), nullptr);
  EXPECT_EQ(pool.GODic.size(), 1u);
}

TEST_F(ObjectPoolTest, AMissingTemplateLogsTheLoadersTextAndReturnsNothing) {
  engine::LogCapture log;
  EXPECT_EQ(pool.Get("Ladder"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_Prefab from Prefab/Ladder"));
  EXPECT_EQ(pool.Get("Particles", "Flame", false), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_Prefab from Prefab/Particles/Flame"));
  // A failed load leaves no entry behind, and the check after it shows that no half-made object
  // stays under the pool root.
  EXPECT_TRUE(pool.GODic.empty());
  EXPECT_EQ(pool.PoolTrans()->childCount(), 0);
}

}  // namespace
