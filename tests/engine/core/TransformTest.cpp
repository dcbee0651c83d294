// Transforms: the Euler convention the game's geometry relies on, re-parenting, paths and sibling order.
#include "engine/core/Transform.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixture.h"

namespace core_test {
namespace {

using engine::SceneObject;
using engine::Transform;

// Checks each axis on its own with an absolute tolerance, and without stopping at the first miss,
// so one failure report can name x, y and z together. Callers that compare degrees or go through
// an inverse pass a looser tolerance.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol) << "x";
  EXPECT_NEAR(actual.y, expected.y, tol) << "y";
  EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// Same rotation, whichever sign the quaternion carries.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-5f; }

using TransformTest = CoreTest;

// The rows with two turns pin the order. For {90, 90, 0}, pitch sends +z to -y and the yaw about y
// leaves it there; yaw first would give +x, which the pitch about x could not move.
TEST_F(TransformTest, EulerAnglesTurnRollThenPitchThenYaw) {
  const float h = std::sqrt(3.0f) / 2.0f;
  struct Case {
    // Forward and right are enough to fix a rotation, since the third axis follows from these two.
    glm::vec3 euler, forward, right;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},      // a positive yaw turns +z toward +x
      {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}},    // a camera turned round: screen right is world -x
      {{30, 0, 0}, {0, -0.5f, h}, {1, 0, 0}},   // a positive pitch tilts +z downward
      {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}},    // pitched down first, then yawed: still looks down
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},      // rolled first, then yawed: right ends up at +y
      {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    // The expectations sit inside ExpectNear, so a failure points at the helper; the trace is what
    // names the row.
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    SceneObject* o = SceneObject::Create("o");
    o->transform().SetLocalEulerAngles(c.euler);
    ExpectNear(o->transform().forward(), c.forward);
    ExpectNear(o->transform().right(), c.right);
  }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 set, read;
  };
  // Every pitch here stays short of 90 degrees either way, so the same triple can be expected
  // back, only wrapped: -89 + 360 = 271.
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}}, {{-90 + 1, 0, 0}, {271, 0, 0}}, {{0, -30, 0}, {0, 330, 0}},
      {{0, 720, 0}, {0, 0, 0}},     {{0, 0, -45}, {0, 0, 315}},     {{0, 360, 0}, {0, 0, 0}},
      {{-10, -20, -30}, {350, 340, 330}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.set.x << "," << c.set.y << "," << c.set.z);
    SceneObject* o = SceneObject::Create("o");
    o->transform().SetLocalEulerAngles(c.set);
    // The comparison knows nothing of wrapping: where 0 is expected, a reading of 359.99 fails
    // although it is nearly the same angle.
    ExpectNear(o->transform().localEulerAngles(), c.read, 2e-3f);
  }
  // Any rotation, straight up and down included, reads back in range as the same rotation.
  engine::Random::Seed(7);
  for (int i = 0; i < 2000; ++i) {
    // The range passes a full turn in both directions, so the angles read back must be wrapped and
    // not merely copied.
    glm::vec3 set(engine::Random::Range(-400.0f, 400.0f), engine::Random::Range(-400.0f, 400.0f),
                  engine::Random::Range(-400.0f, 400.0f));
    // Straight up or down, and just beside it, where yaw and roll start to fold together.
    const float nearPole[] = {0.0f, 0.001f, -0.01f, 0.05f, -0.2f, 0.5f, -0.8f, 1.5f};
    // Every fourth round is moved to a pole: +90 when i divides by 8, otherwise -90. Both signs
    // use an offset before the next one comes up: i = 8 gives 90.001 and i = 12 gives -89.999, so
    // all sixteen pairs recur every 64 rounds.
    if (i % 4 == 0) set.x = ((i % 8 == 0) ? 90.0f : -90.0f) + nearPole[(i / 8) % 8];
    glm::quat q = Transform::EulerToQuat(set);
    glm::vec3 read = Transform::QuatToEuler(q);
    for (int k = 0; k < 3; ++k) {
      // The upper bound is strict, which matters for tiny negative angles: in float, -1e-6 + 360
      // rounds to exactly 360.
      EXPECT_GE(read[k], 0.0f) << i;
      EXPECT_LT(read[k], 360.0f) << i;
    }
    // Rotations are compared, not angles, because a pitch beyond 90 or at a pole has other triples
    // for the same turn. The dot product is the cosine of half the angle between the two, so
    // SameRotation's limit lets through about half a degree.
    EXPECT_TRUE(SameRotation(Transform::EulerToQuat(read), q))
        << "set " << set.x << "," << set.y << "," << set.z << " read " << read.x << "," << read.y << "," << read.z;
  }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlaceOrTheLocalValues) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->transform().SetLocalPosition({1, 2, 3});
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  SceneObject* a = SceneObject::Create("A");
  a->transform().SetPosition({5, 0, 0});
  a->transform().SetEulerAngles({0, 45, 0});
  SceneObject* b = SceneObject::Create("B");
  b->transform().SetLocalPosition({1, 0, 0});

  a->transform().SetParent(&parent->transform(), true);
  ExpectNear(a->transform().position(), {5, 0, 0});
  EXPECT_TRUE(SameRotation(a->transform().rotation(), Transform::EulerToQuat({0, 45, 0})));
  ExpectNear(a->transform().lossyScale(), {1, 1, 1});
  // Worked backwards: (5, 0, 0) less the parent's (1, 2, 3) is (4, -2, -3); undoing the yaw of 90
  // gives (3, -2, 4), and halving for the scale of 2 gives (1.5, -1, 2).
  ExpectNear(a->transform().localPosition(), {1.5f, -1.0f, 2.0f});

  b->transform().SetParent(&parent->transform(), false);
  ExpectNear(b->transform().localPosition(), {1, 0, 0});
  ExpectNear(b->transform().position(), {1, 2, 1});  // yaw 90 sends +x to -z, scaled by 2

  a->transform().SetParent(nullptr, true);
  ExpectNear(a->transform().position(), {5, 0, 0});
  EXPECT_EQ(a->parentObject(), nullptr);

  // An object cannot go under its own child.
  parent->transform().SetParent(&b->transform(), true);
  // Accepting the move would close a loop of parents, and a walk up the chain would never end.
  // Both links are checked: the refused object stays a root and the child keeps its parent.
  EXPECT_EQ(parent->parentObject(), nullptr);
  EXPECT_EQ(b->parentObject(), parent);
}

// The world values a transform keeps must follow every change above it or to it: each case reads
// the leaf's values (so they are kept), changes something, and reads them again against the chain
// of local values multiplied out afresh.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeUpTheChain) {
  struct Rig {
    SceneObject *top, *mid, *leaf, *other;
  };
  struct Case {
    const char* change;
    std::function<void(Rig&)> apply;
  };
  const Case cases[] = {
      {"top moved", [](Rig& r) { r.top->transform().SetLocalPosition({4, -2, 7}); }},
      {"top moved in world space", [](Rig& r) { r.top->transform().SetPosition({-3, 1, 2}); }},
      {"top turned", [](Rig& r) { r.top->transform().SetLocalEulerAngles({10, 75, -20}); }},
      {"top turned in world space", [](Rig& r) { r.top->transform().SetRotation(Transform::EulerToQuat({0, -40, 5})); }},
      {"top scaled", [](Rig& r) { r.top->transform().SetLocalScale({2, 0.5f, 3}); }},
      {"mid moved", [](Rig& r) { r.mid->transform().SetLocalPosition({0, 9, -1}); }},
      {"mid turned by quaternion", [](Rig& r) { r.mid->transform().SetLocalRotation(glm::angleAxis(1.1f, glm::vec3(0, 0, 1))); }},
      {"mid turned to look", [](Rig& r) { r.mid->transform().LookAt({20, 3, -8}); }},
      {"mid turned by world angles", [](Rig& r) { r.mid->transform().SetEulerAngles({30, 0, 60}); }},
      {"mid scaled", [](Rig& r) { r.mid->transform().SetLocalScale({0.25f, 4, 1}); }},
      {"leaf moved to another parent, keeping its world place",
       [](Rig& r) { r.leaf->transform().SetParent(&r.other->transform(), true); }},
      {"leaf moved to another parent, keeping its local values",
       [](Rig& r) { r.leaf->transform().SetParent(&r.other->transform(), false); }},
      {"mid moved to another parent", [](Rig& r) { r.mid->transform().SetParent(&r.other->transform(), false); }},
      {"mid made a root", [](Rig& r) { r.mid->transform().SetParent(nullptr, false); }},
      {"top put under the other root", [](Rig& r) { r.top->transform().SetParent(&r.other->transform(), false); }},
      {"the other root moved after the leaf went under it",
       [](Rig& r) {
         // The leaf is read again after it changes parent, so it holds a value worked out under
         // the new one. The turn that follows must then reach a child that was not there when the
         // rig was built.
         r.leaf->transform().SetParent(&r.other->transform(), false);
         (void)r.leaf->transform().localToWorldMatrix();
         r.other->transform().SetLocalEulerAngles({0, 0, 45});
       }},
      {"top moved twice between reads",
       [](Rig& r) {
         // Only mid is read between the two moves, so mid is up to date while the leaf has not
         // been asked. The second move must still show in the leaf.
         r.top->transform().SetLocalPosition({1, 1, 1});
         (void)r.mid->transform().position();
         r.top->transform().SetLocalPosition({-5, 0, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Each case starts from an empty engine and a new rig, so no change carries over into the
    // next.
    engine::Engine::Get().Reset();
    Rig r;
    r.top = SceneObject::Create("Top");
    r.mid = SceneObject::Create("Mid", &r.top->transform());
    r.leaf = SceneObject::Create("Leaf", &r.mid->transform());
    r.other = SceneObject::Create("Other");
    r.top->transform().SetLocalPosition({1, 2, 3});
    r.top->transform().SetLocalEulerAngles({0, 30, 0});
    r.mid->transform().SetLocalPosition({0, 1.5f, -2});
    r.mid->transform().SetLocalScale({2, 2, 2});
    r.leaf->transform().SetLocalPosition({0.5f, 0, 1});
    r.leaf->transform().SetLocalEulerAngles({15, 0, 0});
    r.other->transform().SetLocalPosition({-6, 0, 4});
    r.other->transform().SetLocalScale({1, 3, 1});
    // Read every kept value once, at every level, so there is something to go stale.
    for (SceneObject* o : {r.top, r.mid, r.leaf, r.other}) {
      const Transform& t = o->transform();
      (void)t.localToWorldMatrix();
      (void)t.worldToLocalMatrix();
      (void)t.position();
      (void)t.rotation();
      (void)t.lossyScale();
    }

    c.apply(r);

    const Transform& leaf = r.leaf->transform();
    // The expected values are built after the change and follow the parents as they now stand, so
    // re-parenting cases need no special handling. This proves the kept values agree with the
    // local ones; that a move keeps the world place is proved in the SetParent test.
    glm::mat4 world = leaf.localMatrix();
    glm::quat rotation = leaf.localRotation();
    glm::vec3 scale = leaf.localScale();
    for (const Transform* p = leaf.parent(); p; p = p->parent()) {
      // Parents multiply from the left, giving top * mid * leaf, so a point passes through the
      // leaf's own matrix first.
      world = p->localMatrix() * world;
      rotation = p->localRotation() * rotation;
      // The scale expected is the plain product per axis, ignoring turns between levels. With top
      // scaled, (2, 0.5, 3) times mid's (2, 2, 2) gives (4, 1, 6).
      scale *= p->localScale();
    }
    const glm::mat4 kept = leaf.localToWorldMatrix();
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) EXPECT_NEAR(kept[col][row], world[col][row], 1e-4f) << col << "," << row;
    }
    ExpectNear(leaf.position(), glm::vec3(world[3]));
    EXPECT_TRUE(SameRotation(leaf.rotation(), glm::normalize(rotation)));
    ExpectNear(leaf.lossyScale(), scale);
    // The point goes out through the fresh matrix and comes back through the leaf's inverse, so an
    // inverse left from before the change shows up here.
    ExpectNear(leaf.InverseTransformPoint(glm::vec3(world * glm::vec4(1, 2, 3, 1))), {1, 2, 3}, 1e-3f);
    ExpectNear(leaf.forward(), glm::normalize(rotation) * glm::vec3(0, 0, 1));
  }
}

TEST_F(TransformTest, FindWalksChildNamesLevelByLevel) {
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* a = SceneObject::Create("a", &root->transform());
  SceneObject* b = SceneObject::Create("b", &a->transform());
  SceneObject* c = SceneObject::Create("c", &b->transform());
  SceneObject::Create("c", &a->transform());
  struct Case {
    const char* path;
    SceneObject* found;
  };
  // Each part of a path must name a direct child, matched by case: "b" alone fails because it is a
  // grandchild. The second "c", under a, has no children, so "a/c/b" ends there.
  const Case cases[] = {{"a", a}, {"a/b", b}, {"a/b/c", c}, {"b", nullptr}, {"a/c/b", nullptr},
                        {"a/b/c/d", nullptr}, {"A", nullptr}};
  for (const Case& k : cases) {
    Transform* t = root->transform().Find(k.path);
    EXPECT_EQ(t ? &t->gameObject() : nullptr, k.found) << k.path;
  }
  EXPECT_EQ(&root->transform().Find("a/b/c")->gameObject(), c);
  // The path includes the root's own name, whereas Find starts below the object it is called on.
  EXPECT_EQ(c->path(), "Root/a/b/c");
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
  SceneObject* root = SceneObject::Create("Root");
  Transform& t = root->transform();
  for (const char* n : {"a", "b", "c", "d"}) SceneObject::Create(n, &t);
  // Reads the children afresh on each call, so the string shows the order at that moment.
  auto order = [&] {
    std::string s;
    for (int i = 0; i < t.childCount(); ++i) s += t.GetChild(i)->gameObject().name();
    return s;
  };
  EXPECT_EQ(order(), "abcd");
  EXPECT_EQ(t.Find("c")->GetSiblingIndex(), 2);
  t.Find("c")->SetAsFirstSibling();
  EXPECT_EQ(order(), "cabd");
  // The index counts places after the child has been taken out: "cabd" without c is "abd", and c
  // at 2 gives "abcd". Counting before removal would give "acbd".
  t.Find("c")->SetSiblingIndex(2);
  EXPECT_EQ(order(), "abcd");
  t.Find("a")->SetAsLastSibling();
  EXPECT_EQ(order(), "bcda");
  // An index past the end means last and a negative one means first, so 99 puts d at the end and
  // -5 brings it to the front.
  t.Find("d")->SetSiblingIndex(99);
  EXPECT_EQ(order(), "bcad");
  t.Find("d")->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "dbca");
  EXPECT_EQ(t.GetChild(4), nullptr);
  // Hierarchy order is what GetComponentsInChildren walks.
  t.Find("b")->SetParent(&t.Find("a")->gameObject().transform());
  // The old parent's list closes up without b, and b's index now counts among a's children, where
  // it is the first.
  EXPECT_EQ(order(), "dca");
  EXPECT_EQ(t.Find("a/b")->GetSiblingIndex(), 0);
}

}  // namespace
}  // namespace core_test
