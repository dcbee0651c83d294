// The world's templates against the lines the gameplay walks on: the environment, the firefighter
// and the three level layouts load cleanly, carry every named child and component, and put the
// building front, corridors, doors, floors, elevator, stations and obstacles where play needs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/economy/ElevatorInfo.h"
#include "game/gameplay/CheckAreaProxy.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerView.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/Target.h"
#include "helpers/GlDriverLeaks.h"
#include "helpers/TempFolder.h"

namespace {

using engine::SceneObject;
using engine::Transform;

// The lines of the gameplay code.
constexpr float kFrontZ = -14.5f, kCorridorZ = -16.5f, kRoomExitZ = -17.5f;
constexpr float kColumnHalf = 1.5f, kStepOffX = 2.0f;
const float kPlayerY[3] = {0.4f, 3.8f, 7.3f};
const float kPlatformY[3] = {0.0f, 3.35f, 6.85f};
const glm::vec3 kDropStart{-3.7f, 1.18f, -7.428f}, kSafeSpot{2.064f, 0.0f, -5.586f}, kRestart{0.0f, 0.0f, -8.0f};
// Fires pay four coins of 5 gold; a delivered person 100.
constexpr int kFireGold = 20, kPersonGold = 100;
// Half the width a door needs kept clear for the kick and the people stepping out.
constexpr float kDoorClear = 0.6f;

struct Box {
  glm::vec3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
  bool Contains(const glm::vec3& p) const { return glm::all(glm::lessThanEqual(lo, p)) && glm::all(glm::lessThanEqual(p, hi)); }
  bool Overlaps(const Box& o) const { return glm::all(glm::lessThan(lo, o.hi)) && glm::all(glm::lessThan(o.lo, hi)); }
};

// The world-space bounds of a box collider, through its object's whole transform.
Box WorldBox(const engine::BoxCollider& c) {
  glm::mat4 m = c.transform().localToWorldMatrix();
  Box b;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner = c.center() + c.size() * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    b.lo = glm::min(b.lo, w);
    b.hi = glm::max(b.hi, w);
  }
  return b;
}

// The world-space bounds of a unit mesh (cube, rounded box) through its object's whole transform.
Box WorldBox(const Transform& t) {
  glm::mat4 m = t.localToWorldMatrix();
  Box b;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 w = glm::vec3(m * glm::vec4(0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1), 1.0f));
    b.lo = glm::min(b.lo, w);
    b.hi = glm::max(b.hi, w);
  }
  return b;
}

// The world-space bounds of a mesh renderer's primitive: a plane spans 10 x 10 in its object's x and z,
// a quad 1 x 1 in its x and y.
Box WorldBox(const engine::MeshRenderer& r) {
  const glm::vec3 half = r.mesh() == engine::PrimitiveMesh::Plane  ? glm::vec3(5.0f, 0.0f, 5.0f)
                         : r.mesh() == engine::PrimitiveMesh::Quad ? glm::vec3(0.5f, 0.5f, 0.0f)
                                                                   : glm::vec3(0.5f);
  glm::mat4 m = r.transform().localToWorldMatrix();
  Box b;
  for (int i = 0; i < 8; ++i) {
    glm::vec3 w = glm::vec3(m * glm::vec4(half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1), 1.0f));
    b.lo = glm::min(b.lo, w);
    b.hi = glm::max(b.hi, w);
  }
  return b;
}

// True when the straight line from a to b passes through the box.
bool Crosses(const Box& box, const glm::vec3& a, const glm::vec3& b) {
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    if (std::fabs(d) < 1e-6f) {
      if (a[i] < box.lo[i] || a[i] > box.hi[i]) return false;
      continue;
    }
    float n = (box.lo[i] - a[i]) / d, f = (box.hi[i] - a[i]) / d;
    if (n > f) std::swap(n, f);
    t0 = std::max(t0, n);
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}

int FloorOf(float y) {
  for (int f = 0; f < 3; ++f) {
    if (std::fabs(y - kPlayerY[f]) < 0.01f) return f + 1;
  }
  return 0;
}

class WorldGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Use(engine::PrefsStore::Open(save.path()));
    engine::Engine& e = engine::Engine::Get();
    e.SetPlatform(nullptr);
    e.SetRenderer(nullptr);
    e.Reset();
    e.SetPhysics(&engine::PhysicsWorld::Get());
    engine::Resources::SetRoot(BRIGADE_ASSETS_DIR);
    engine::Material::ClearCache();
    RegisterGameComponents();
  }
  void TearDown() override {
    engine::Engine::Get().Reset();
    engine::Prefs::Reset();
  }

  SceneObject* Load(const std::string& path) {
    auto t = engine::Resources::LoadTemplate(path);
    EXPECT_TRUE(t) << path << ": " << (log.entries().empty() ? "" : log.entries().back().text);
    return t ? t->Instantiate() : nullptr;
  }
  void ExpectNoErrors() {
    for (const auto& e : log.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
  }
  static Transform* At(SceneObject* root, const std::string& path) {
    Transform* t = root->transform().Find(path);
    EXPECT_NE(t, nullptr) << "no child '" << path << "' under " << root->name();
    return t;
  }
  // Solid colliders on the layer the firefighter's obstacle check sweeps.
  static std::vector<Box> Obstacles(SceneObject* root) {
    std::vector<Box> out;
    const int layer = engine::Layers::NameToLayer("Obstacle");
    for (auto* c : root->GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (c->gameObject().layer() == layer && !c->isTrigger()) out.push_back(WorldBox(*c));
    }
    return out;
  }
  // True when a corridor walk on `floor` from x = a to x = b meets no obstacle.
  static bool ClearWalk(const std::vector<Box>& obstacles, int floor, float a, float b) {
    glm::vec3 probe{0.0f, kPlayerY[floor - 1] + 1.0f, kCorridorZ};
    for (const Box& o : obstacles) {
      if (probe.y < o.lo.y || probe.y > o.hi.y || probe.z < o.lo.z || probe.z > o.hi.z) continue;
      if (o.hi.x > std::min(a, b) && o.lo.x < std::max(a, b)) return false;
    }
    return true;
  }

  testing_support::TempFolder save;
  engine::LogCapture log;
};

// --- the environment -------------------------------------------------------------------------------

TEST_F(WorldGeometryTest, EnvironmentCarriesEveryNamedChildAndComponent) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  Transform* elevator = At(env, "Elevator");
  ASSERT_NE(elevator, nullptr);
  EXPECT_NE(elevator->gameObject().GetComponent<ElevatorView>(), nullptr);
  for (const char* path : {"Elevator/Plane", "Elevator/Plane/ElevatorCheck", "Elevator/Plane/HumanPos", "Elevator/Ladders",
                           "CarWatering/WateringCar", "CarWatering/WateringCar/pCylinder6/pCylinder6/Laser Toon Water",
                           "CarWatering/ForSale"}) {
    At(env, path);
  }
  for (const char* path : {"Elevator/SmokeExplosionDark", "WaterCoinEffect",
                           "CarWatering/WateringCar/pCylinder6/pCylinder6/Laser Toon Water"}) {
    Transform* t = At(env, path);
    if (t) EXPECT_NE(t->gameObject().GetComponentInChildren<engine::ParticleEffect>(true), nullptr) << path;
  }
  // A ladder per elevator level the records allow, each of the solid ladder material.
  Transform* ladders = At(env, "Elevator/Ladders");
  ASSERT_NE(ladders, nullptr);
  EXPECT_EQ(ladders->childCount(), 2);
  for (int i = 0; i < ladders->childCount(); ++i) {
    auto meshes = ladders->GetChild(i)->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    EXPECT_FALSE(meshes.empty());
    for (auto* r : meshes) EXPECT_EQ(r->sharedMaterial(), engine::Material::Load("Materials/gulan"));
  }
  auto solid = engine::Material::Load("Materials/gulan"), seeThrough = engine::Material::Load("Materials/gulantou");
  ASSERT_TRUE(solid && seeThrough);
  EXPECT_FALSE(solid->transparent());
  EXPECT_TRUE(seeThrough->transparent());
  EXPECT_LT(seeThrough->color().a, 0.6f);
  // The smoke burst and the income coins wait to be played; the jet sprays while shown.
  auto* coins = At(env, "WaterCoinEffect")->gameObject().GetComponent<engine::ParticleEffect>();
  ASSERT_NE(coins, nullptr);
  EXPECT_FALSE(coins->playOnAwake);
  EXPECT_FALSE(coins->looping());
  ExpectNoErrors();
}

// The paving's pieces, and the square they pave together.
std::vector<Box> PlazaPieces(Transform* ground, Box* square) {
  std::vector<Box> pieces;
  for (auto* r : ground->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!r->gameObject().name().starts_with("Plaza")) continue;
    pieces.push_back(WorldBox(*r));
    square->lo = glm::min(square->lo, pieces.back().lo);
    square->hi = glm::max(square->hi, pieces.back().hi);
  }
  return pieces;
}

bool Under(const Box& b, float x, float z) { return b.lo.x < x && x < b.hi.x && b.lo.z < z && z < b.hi.z; }

// The lawn and the other ground pieces stop at the square's edges: a plane under the plaza is hidden
// by it yet rasterised and depth-tested over most of the screen. So is one under or behind the
// building, which every camera sees from the front, below its roof line.
TEST_F(WorldGeometryTest, NoGroundPieceLiesHiddenUnderTheSquare) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  Box plaza;
  ASSERT_FALSE(PlazaPieces(At(env, "Ground"), &plaza).empty());
  constexpr float kBetweenSideLawns = 7.0f;
  const struct {
    const char* what;
    Box area;
  } hidden[] = {{"under the square", plaza},
                {"under or behind the building", {{-kBetweenSideLawns, 0.0f, -1000.0f}, {kBetweenSideLawns, 0.0f, plaza.lo.z}}}};
  int lawns = 0;
  for (auto* r : At(env, "Ground")->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (r->gameObject().name().starts_with("Plaza")) continue;
    const Box b = WorldBox(*r);
    if (r->gameObject().name().starts_with("Lawn")) ++lawns;
    if (b.hi.y > plaza.hi.y + 1e-4f) continue;  // on top of the plaza, where it is seen
    for (const auto& [what, area] : hidden) {
      const float across = std::min(b.hi.x, area.hi.x) - std::max(b.lo.x, area.lo.x);
      const float along = std::min(b.hi.z, area.hi.z) - std::max(b.lo.z, area.lo.z);
      EXPECT_FALSE(across > 0.01f && along > 0.01f)
          << r->gameObject().name() << " lies " << what << " over " << across << " x " << along;
    }
  }
  EXPECT_GT(lawns, 0) << "the lawn is still there, around the square";
}

// The square is paved wherever it shows, and not under what lies on it with an opaque top spanning its
// footprint (the bays, the stations' pads, the fountain's basin): paving there is drawn and covered
// every frame. Each hole stays a little inside what covers it, since a pad seen at a slant shows the
// ground just past its edge.
TEST_F(WorldGeometryTest, TheSquareIsPavedWhereItShowsAndNotUnderWhatCoversIt) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  Box square;
  const std::vector<Box> pieces = PlazaPieces(At(env, "Ground"), &square);
  ASSERT_FALSE(pieces.empty());
  struct Cover {
    const char* path;
    float keep;  // the share of its footprint, about its middle, that must be left unpaved
  };
  std::vector<Cover> covers = {{"Ground/Driveway", 0.85f}, {"Ground/AmbulanceBay", 0.85f}, {"Obstacles/Fountain/Basin", 0.45f}};
  std::vector<std::string> pads;
  for (int i = 0; i < At(env, "Zones")->childCount(); ++i) pads.push_back("Zones/" + At(env, "Zones")->GetChild(i)->gameObject().name() + "/Pad");
  for (const std::string& pad : pads) covers.push_back({pad.c_str(), 0.7f});
  std::vector<Box> footprints, unpaved;
  for (const Cover& c : covers) {
    Transform* t = At(env, c.path);
    ASSERT_NE(t, nullptr) << c.path;
    const auto* r = t->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr) << c.path;
    footprints.push_back(WorldBox(*r));
    const glm::vec3 mid = 0.5f * (footprints.back().lo + footprints.back().hi), half = 0.5f * (footprints.back().hi - footprints.back().lo);
    unpaved.push_back({mid - half * c.keep, mid + half * c.keep});
  }
  for (float x = square.lo.x + 0.05f; x < square.hi.x; x += 0.1f) {
    for (float z = square.lo.z + 0.05f; z < square.hi.z; z += 0.1f) {
      const bool paved = std::any_of(pieces.begin(), pieces.end(), [&](const Box& b) { return Under(b, x, z); });
      for (size_t i = 0; i < covers.size(); ++i) {
        EXPECT_FALSE(paved && Under(unpaved[i], x, z)) << "paved under " << covers[i].path << " at " << x << ", " << z;
      }
      const bool covered = std::any_of(footprints.begin(), footprints.end(), [&](const Box& b) { return Under(b, x, z); });
      EXPECT_TRUE(paved || covered) << "a hole in the square at " << x << ", " << z;
    }
  }
}

// The building's back wall stands only where it can be seen: not behind the elevator shaft, nor
// behind the ground floor's outer slots, whose faces, partitions and side walls hide it; but whole
// behind the two slots beside the column and above the ground floor, where the faces leave gaps.
TEST_F(WorldGeometryTest, TheBackWallStandsOnlyWhereTheFrontLeavesItInView) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  constexpr float kBackZ = -21.2f, kInnerSlotsEnd = 4.7f, kHalfWidth = 7.4f;
  const float groundCeiling = kPlayerY[1] - 0.4f, roofUnderside = 10.4f;
  std::vector<Box> walls;
  for (auto* r : At(env, "Building")->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const Box b = WorldBox(*r);
    if (b.lo.z < kBackZ - 0.1f && b.hi.z <= kBackZ + 0.01f) walls.push_back(b);
  }
  ASSERT_FALSE(walls.empty());
  const Box hidden[] = {{{-kColumnHalf + 0.01f, 0.0f, kBackZ - 1.0f}, {kColumnHalf - 0.01f, roofUnderside, kBackZ}},
                        {{-kHalfWidth, 0.0f, kBackZ - 1.0f}, {-kInnerSlotsEnd - 0.01f, groundCeiling - 0.01f, kBackZ}},
                        {{kInnerSlotsEnd + 0.01f, 0.0f, kBackZ - 1.0f}, {kHalfWidth, groundCeiling - 0.01f, kBackZ}}};
  for (const Box& w : walls) {
    for (const Box& h : hidden) EXPECT_FALSE(w.Overlaps(h)) << "back wall at x " << w.lo.x << " to " << w.hi.x << ", y " << w.lo.y;
  }
  for (float x = kColumnHalf + 0.05f; x < kHalfWidth; x += 0.1f) {
    for (float y = (x < kInnerSlotsEnd ? 0.45f : groundCeiling + 0.05f); y < roofUnderside; y += 0.1f) {
      for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 p{side * x, y, kBackZ - 0.1f};
        EXPECT_TRUE(std::any_of(walls.begin(), walls.end(), [&](const Box& w) { return w.Contains(p); }))
            << "no back wall at x " << p.x << ", y " << y;
      }
    }
  }
}

TEST_F(WorldGeometryTest, TheSideWallsShowOnlyTheFacesNoEndWallOrSlabStandsAgainst) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  constexpr float kBackZ = -21.2f, kBlockZ = -15.1f, kHalfWidth = 7.4f, kOuter = 7.7f, kPillarEdge = 7.65f;
  const float roofUnderside = 10.4f;
  // What stands at or outside the building's sides: the side walls and their windows.
  std::vector<Box> outside;
  for (auto* r : At(env, "Building")->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const Box b = WorldBox(*r);
    if (b.lo.x >= kHalfWidth - 0.01f || b.hi.x <= -kHalfWidth + 0.01f) outside.push_back(b);
  }
  ASSERT_FALSE(outside.empty());
  for (float side : {-1.0f, 1.0f}) {
    // The inner face in front of the rooms lies against each floor's end wall and the slabs between
    // them, and under the first floor's end wall against the ground floor's slab.
    const float x0 = std::min(side * (kHalfWidth - 0.01f), side * (kHalfWidth + 0.01f));
    const Box hidden[] = {{{x0, kPlayerY[0] + 0.01f, kRoomExitZ + 0.01f}, {x0 + 0.02f, roofUnderside - 0.01f, kFrontZ - 0.01f}},
                          {{x0, 0.01f, kRoomExitZ + 0.01f}, {x0 + 0.02f, kPlayerY[0] - 0.01f, kBlockZ - 0.01f}}};
    for (const Box& w : outside) {
      for (const Box& h : hidden)
        EXPECT_FALSE(w.Overlaps(h)) << "a face against the end walls at x " << w.lo.x << " to " << w.hi.x << ", z " << w.lo.z
                                    << " to " << w.hi.z;
    }
    // Where a camera can meet the wall it is still there: its outer face, its edge past the corner
    // pillar, the outer rooms' sides and the step in front of the ground floor's slab.
    struct Spot {
      const char* what;
      glm::vec3 p;
    };
    std::vector<Spot> shown;
    for (float y = 0.05f; y < roofUnderside; y += 0.25f) {
      for (float z = kBackZ + 0.05f; z < kFrontZ; z += 0.25f) {
        shown.push_back({"outer face", {side * kOuter, y, z}});
        if (z < kRoomExitZ) shown.push_back({"outer room's side", {side * kHalfWidth, y, z}});
        if (z > kBlockZ && y < kPlayerY[0]) shown.push_back({"step", {side * kHalfWidth, y, z}});
      }
      shown.push_back({"front edge", {side * (kPillarEdge + kOuter) / 2, y, kFrontZ}});
    }
    for (const Spot& s : shown) {
      EXPECT_TRUE(std::any_of(outside.begin(), outside.end(), [&](const Box& w) { return w.Contains(s.p); }))
          << "no " << s.what << " at x " << s.p.x << ", y " << s.p.y << ", z " << s.p.z;
    }
  }
}

TEST_F(WorldGeometryTest, TheGroundFloorSlabShowsItsFrontAndTheRoomsFloorButNothingUnderTheCorridor) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  constexpr float kBackZ = -21.2f, kBlockZ = -15.1f, kCorridorFloorFront = -15.05f, kHalfWidth = 7.4f;
  const float top = kPlayerY[0];
  std::vector<Box> parts;
  for (auto* r : At(env, "Building")->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) parts.push_back(WorldBox(*r));
  // Behind its front, under the corridor's floor, the slab is closed in by the floor and the side walls.
  const Box under{{-kHalfWidth + 0.01f, 0.01f, kRoomExitZ + 0.01f}, {kHalfWidth - 0.01f, top - 0.01f, kBlockZ - 0.01f}};
  for (const Box& b : parts) {
    EXPECT_FALSE(b.Overlaps(under)) << "something under the corridor's floor at x " << b.lo.x << " to " << b.hi.x << ", z " << b.lo.z
                                    << " to " << b.hi.z;
  }
  std::vector<glm::vec3> shown;
  for (float x = -kHalfWidth + 0.05f; x < kHalfWidth; x += 0.25f) {
    for (float y = 0.05f; y < top; y += 0.1f) shown.push_back({x, y, kBlockZ});  // the step up from the square
    shown.push_back({x, top, (kBlockZ + kCorridorFloorFront) / 2});                // its top before the floor
    for (float z = kBackZ + 0.05f; z < kRoomExitZ; z += 0.25f) shown.push_back({x, top, z});  // the rooms' floor
  }
  for (const glm::vec3& p : shown) {
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const Box& b) { return b.Contains(p); }))
        << "no slab at x " << p.x << ", y " << p.y << ", z " << p.z;
  }
}

TEST_F(WorldGeometryTest, ElevatorColumnHasAPlatformPointPerFloorAndEightPlaces) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  Transform* plane = At(env, "Elevator/Plane");
  Transform* check = At(env, "Elevator/Plane/ElevatorCheck");
  Transform* places = At(env, "Elevator/Plane/HumanPos");
  ASSERT_TRUE(plane && check && places);
  EXPECT_NEAR(plane->position().y, kPlatformY[0], 1e-4f);
  const glm::vec3 point = check->position();
  EXPECT_LE(std::fabs(point.x), kColumnHalf);
  EXPECT_NEAR(point.z, kCorridorZ, 1e-4f) << "stepping off the platform must land on the corridor line";
  // Riding the platform to each floor's height puts its point where the firefighter stands there.
  const float lift = point.y - plane->position().y;
  for (int f = 0; f < 3; ++f) EXPECT_NEAR(kPlatformY[f] + lift, kPlayerY[f], 0.06f) << "floor " << f + 1;

  ASSERT_GE(places->childCount(), 8);
  std::vector<glm::vec3> spots{point};
  for (int i = 0; i < places->childCount(); ++i) {
    glm::vec3 p = places->GetChild(i)->position();
    EXPECT_LE(std::fabs(p.x), kColumnHalf) << "place " << i;
    EXPECT_NEAR(p.y, point.y, 1e-3f) << "place " << i;
    EXPECT_LT(std::fabs(p.z - kCorridorZ), 1.0f) << "place " << i;
    for (const glm::vec3& q : spots) EXPECT_GT(glm::distance(p, q), 0.5f) << "place " << i << " crowds another";
    spots.push_back(p);
  }
}

TEST_F(WorldGeometryTest, BuildingFloorsAndFrontSitOnTheGameplayLines) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  // Floor surfaces at the firefighter's height on each floor.
  for (const auto& [path, floor] : std::vector<std::pair<std::string, int>>{
           {"Building/Floor1", 1}, {"Building/Floor2L", 2}, {"Building/Floor2R", 2}, {"Building/Floor3L", 3},
           {"Building/Floor3R", 3}}) {
    Transform* t = At(env, path);
    if (!t) continue;
    EXPECT_NEAR(t->position().y - t->lossyScale().y * 0.5f, kPlayerY[floor - 1], 0.02f) << path;
    EXPECT_LE(t->position().z + t->lossyScale().z * 0.5f, kFrontZ + 1e-3f) << path << " sticks out of the front";
  }
  // The upper floors' front edges are the building front.
  for (const char* path : {"Building/Slab2L", "Building/Slab3R"}) {
    Transform* t = At(env, path);
    if (t) EXPECT_NEAR(t->position().z + t->lossyScale().z * 0.5f, kFrontZ, 1e-3f) << path;
  }
  // On the ground the firefighter reaches past the front line (to swipe up there) but not the corridor.
  Transform* block = At(env, "Ground/Bounds/Building");
  ASSERT_NE(block, nullptr);
  Box b = WorldBox(*block->gameObject().GetComponent<engine::BoxCollider>());
  const float radius = 0.3f;
  EXPECT_LT(b.hi.z + radius, kFrontZ - 0.1f);
  EXPECT_GT(b.hi.z, kCorridorZ + 1.0f);
  EXPECT_LE(b.lo.x, -kColumnHalf - 5.0f);
  EXPECT_GE(b.hi.x, kColumnHalf + 5.0f);
  // Walls close the square on its other three sides, meeting the building block: walking along any
  // edge of the square, the firefighter's capsule meets a wall.
  std::vector<Box> walls;
  for (auto* c : At(env, "Ground/Bounds")->gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
    EXPECT_FALSE(c->isTrigger());
    walls.push_back(WorldBox(*c));
  }
  auto blocked = [&](glm::vec3 p) {
    for (const Box& w : walls) {
      if (p.x > w.lo.x - radius && p.x < w.hi.x + radius && p.z > w.lo.z - radius && p.z < w.hi.z + radius &&
          w.lo.y < 0.9f && w.hi.y > 0.9f) {
        return true;
      }
    }
    return false;
  };
  for (float z = b.hi.z; z < 2.0f; z += 0.25f) {
    EXPECT_TRUE(blocked({-7.05f, 0.9f, z})) << "a way off the square on the left at z " << z;
    EXPECT_TRUE(blocked({7.05f, 0.9f, z})) << "a way off the square on the right at z " << z;
  }
  float nearZ = -100.0f;
  for (const Box& w : walls) {
    if (w.lo.x < -7.0f && w.hi.x > 7.0f && w.lo.z > kRestart.z) nearZ = std::max(nearZ, w.lo.z);
  }
  EXPECT_GT(nearZ, kRestart.z) << "no wall on the near side of the square";
  for (float x = -7.0f; x <= 7.0f; x += 0.25f) EXPECT_TRUE(blocked({x, 0.9f, nearZ - 0.05f}));
  EXPECT_FALSE(blocked(kRestart + glm::vec3(0, 0.9f, 0)));
}

// Riding the platform, the firefighter is seen from the front: no part of the building stands in the
// column between the building front and the platform, on any floor.
TEST_F(WorldGeometryTest, TheShaftIsOpenToTheFrontOnEveryFloor) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  Box rider;
  rider.lo = {-kColumnHalf + 0.1f, kPlayerY[0] + 0.05f, kFrontZ - 0.3f};
  rider.hi = {kColumnHalf - 0.1f, kPlayerY[2] + 2.0f, kCorridorZ + 0.9f};
  int parts = 0;
  for (auto* r : At(env, "Building")->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    ++parts;
    EXPECT_FALSE(WorldBox(r->transform()).Overlaps(rider)) << r->gameObject().name() << " crosses the shaft's front";
  }
  EXPECT_GT(parts, 20);
  // The floors either side of the shaft still reach the column, so the step off lands on a floor.
  for (const char* path : {"Building/Floor2L", "Building/Floor2R", "Building/Floor3L", "Building/Floor3R"}) {
    Box b = WorldBox(*At(env, path));
    EXPECT_TRUE(b.Contains({b.lo.x < 0.0f ? -kStepOffX : kStepOffX, b.lo.y, kCorridorZ})) << path;
  }
}

TEST_F(WorldGeometryTest, StationZonesLieApartOnTheGroundBesideTheirStations) {
  SceneObject* env = Load("Prefab/Env");
  ASSERT_NE(env, nullptr);
  auto zones = env->GetComponentsInChildren<CheckAreaProxy>(true);
  std::set<AreaType> kinds;
  std::vector<Box> boxes;
  for (auto* z : zones) {
    kinds.insert(z->type);
    auto* c = z->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(c, nullptr) << z->gameObject().name();
    EXPECT_TRUE(c->isTrigger()) << z->gameObject().name();
    Box b = WorldBox(*c);
    // On the ground area: standing height reaches it, and it is in front of the building.
    EXPECT_LE(b.lo.y, 0.1f);
    EXPECT_GE(b.hi.y, 1.0f);
    EXPECT_GT(b.lo.z, kFrontZ);
    EXPECT_LT(b.hi.x, 7.0f);
    EXPECT_GT(b.lo.x, -7.0f);
    EXPECT_FALSE(b.Contains(kRestart)) << z->gameObject().name() << " holds the restart spot";
    for (const Box& other : boxes) EXPECT_FALSE(b.Overlaps(other)) << z->gameObject().name() << " overlaps a zone";
    boxes.push_back(b);
    // Nothing solid stands in a zone.
    for (auto* solid : env->GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (solid->isTrigger() || solid->gameObject().name() == "Floor") continue;
      EXPECT_FALSE(b.Overlaps(WorldBox(*solid))) << z->gameObject().name() << " and " << solid->gameObject().name();
    }
    glm::vec3 centre = (b.lo + b.hi) * 0.5f;
    if (z->type == AreaType::FireEngine) EXPECT_LT(glm::distance(glm::vec2(centre.x, centre.z), glm::vec2(kDropStart.x, kDropStart.z)), 2.0f);
    if (z->type == AreaType::Ambulance) EXPECT_LT(glm::distance(centre, kSafeSpot), 1.5f);
    if (z->type == AreaType::Elevator) EXPECT_LE(std::fabs(centre.x), kColumnHalf);
  }
  EXPECT_EQ(zones.size(), 4u);
  EXPECT_EQ(kinds.size(), 4u);
  // The drops start at the fire engine's hose; the people vanish into the ambulance's rear door.
  Box engineBox = WorldBox(*At(env, "FireEngine")->gameObject().GetComponent<engine::BoxCollider>());
  engineBox.lo -= glm::vec3(0.4f);
  engineBox.hi += glm::vec3(0.4f);
  EXPECT_TRUE(engineBox.Contains(kDropStart));
  Box ambulance = WorldBox(*At(env, "Ambulance")->gameObject().GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(ambulance.Contains(kSafeSpot));
  EXPECT_LT(ambulance.lo.x - kSafeSpot.x, 0.6f);
}

// --- the firefighter -------------------------------------------------------------------------------

TEST_F(WorldGeometryTest, PlayerTemplateHoldsTheFirefightersContract) {
  SceneObject* player = Load("Prefab/Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name(), "Player");
  glm::vec3 start = player->transform().position();
  EXPECT_NEAR(glm::distance(start, kRestart), 0.0f, 1e-4f);
  auto* body = player->GetComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(glm::all(body->freezeRotation()));
  auto colliders = player->GetComponentsInChildren<engine::CapsuleCollider>(true);
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0]->gameObject().tag(), "Player");
  EXPECT_FALSE(colliders[0]->isTrigger());

  Transform* character = At(player, "Character");
  ASSERT_NE(character, nullptr);
  EXPECT_NE(character->gameObject().GetComponent<PlayerView>(), nullptr);
  auto* anim = character->gameObject().GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  const engine::AnimatorController* c = anim->controller();
  ASSERT_NE(c, nullptr);
  int blend = c->FindParameter("WalkBlend");
  ASSERT_GE(blend, 0);
  EXPECT_EQ(c->parameters()[size_t(blend)].type, engine::AnimatorParameter::Type::Float);
  for (const char* trigger : {"Idle", "Fire", "Kick"}) {
    int i = c->FindParameter(trigger);
    ASSERT_GE(i, 0) << trigger;
    EXPECT_EQ(c->parameters()[size_t(i)].type, engine::AnimatorParameter::Type::Trigger) << trigger;
  }
  EXPECT_GE(c->FindLayer("cenLayer"), 1);
  EXPECT_GE(c->layers()[0].FindState("Right_fire"), 0);
  // The spray is the first effect under the figure, on a holder of its own.
  auto* spray = character->gameObject().GetComponentInChildren<engine::ParticleEffect>(true);
  ASSERT_NE(spray, nullptr);
  EXPECT_NE(spray->transform().parent(), character);
  // Turned to its spraying orientation, the holder sends the spray (emitted along the effect's up)
  // ahead of the figure and a little upward, at the fire in front.
  auto* view = character->gameObject().GetComponent<PlayerView>();
  Transform* holder = spray->transform().parent();
  holder->SetLocalEulerAngles(view->waterEul);
  glm::vec3 jet = glm::normalize(glm::vec3(character->worldToLocalMatrix() * glm::vec4(spray->transform().up(), 0.0f)));
  EXPECT_GT(jet.z, 0.9f);
  EXPECT_GT(jet.y, 0.0f);
  EXPECT_LT(std::fabs(jet.x), 0.1f);
  for (const char* path : {"Character/drop_Fx", "Character/VipCircle2", "SquareCamera", "BuildingCamera", "PeopleUI/bgdi/bg",
                           "PeopleUI/bgdi/bg/Text"}) {
    At(player, path);
  }
  EXPECT_NE(character->gameObject().GetComponentInChildren<engine::Canvas>(true), nullptr);
  EXPECT_NE(At(player, "PeopleUI/bgdi/bg")->gameObject().GetComponent<engine::Image>(), nullptr);
  EXPECT_NE(At(player, "PeopleUI/bgdi/bg/Text")->gameObject().GetComponent<engine::Text>(), nullptr);

  // The main camera rides on the player beside its two markers.
  engine::Camera* main = nullptr;
  for (auto* cam : player->GetComponentsInChildren<engine::Camera>(true)) {
    if (cam->gameObject().tag() == "MainCamera") main = cam;
  }
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->transform().parent(), &player->transform());
  for (const char* marker : {"SquareCamera", "BuildingCamera"}) {
    Transform* m = At(player, marker);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parent(), &player->transform());
    auto* cam = m->gameObject().GetComponent<engine::Camera>();
    ASSERT_NE(cam, nullptr) << marker;
    EXPECT_GT(cam->fieldOfView(), 30.0f);
    EXPECT_LT(cam->fieldOfView(), 90.0f);
    // Both poses look along -z at the building, so screen right is world -x and a drag lands where the finger points.
    glm::vec3 forward = m->forward(), right = glm::vec3(m->localToWorldMatrix()[0]);
    EXPECT_LT(forward.z, -0.6f) << marker;
    EXPECT_LT(right.x, -0.99f) << marker;
  }
}

// From the restart spot the ground camera sees the building's elevator, the stations' zones, and the
// firefighter, on a portrait screen.
TEST_F(WorldGeometryTest, GroundCameraFramesTheBuildingAndStationsOnPortraitScreens) {
  SceneObject* env = Load("Prefab/Env");
  SceneObject* player = Load("Prefab/Player");
  SceneObject* level = Load("Prefab/Level/Level_1");
  ASSERT_TRUE(env && player && level);
  Transform* marker = At(player, "SquareCamera");
  Transform* main = At(player, "Main Camera");
  ASSERT_TRUE(marker && main);
  // The game puts its camera at the marker's pose, with the marker's field of view.
  auto* cam = main->gameObject().GetComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  main->SetLocalPosition(marker->localPosition());
  main->SetLocalRotation(marker->localRotation());
  cam->SetFieldOfView(marker->gameObject().GetComponent<engine::Camera>()->fieldOfView());
  const glm::vec3 eye = marker->position();

  // What stands in front of the pads' painted words and the ground floor's people.
  std::vector<Box> blockers;
  for (const char* path : {"Ambulance/Box", "Ambulance/Cab", "FireEngine/Body", "FireEngine/Cab"}) {
    blockers.push_back(WorldBox(*At(env, path)));
  }
  blockers.push_back(Box{kRestart + glm::vec3(-0.35f, 0.0f, -0.3f), kRestart + glm::vec3(0.35f, 2.1f, 0.3f)});
  std::vector<Box> slabs;
  for (const char* path : {"Building/Slab2L", "Building/Slab2R", "Building/Band1L", "Building/Band1R"}) {
    slabs.push_back(WorldBox(*At(env, path)));
  }

  struct Phone {
    const char* name;
    glm::ivec2 size;
  };
  float truckAcross = -1.0f;  // where the fire engine's hose stands across a 9:16 screen
  for (const Phone& phone : {Phone{"9:16", {1080, 1920}}, Phone{"720p 9:16", {720, 1280}}, Phone{"narrow 9:20", {1080, 2400}}}) {
    SCOPED_TRACE(phone.name);
    engine::Screen::SetSize(phone.size.x, phone.size.y);
    auto inView = [&](const glm::vec3& w) {
      const glm::vec3 p = cam->WorldToScreenPoint(w);
      return p.z > 0.0f && p.x >= 0.0f && p.x <= float(phone.size.x) && p.y >= 0.0f && p.y <= float(phone.size.y);
    };
    // A narrower phone sees the same width of the square as a 9:16 one.
    const float across = cam->WorldToScreenPoint(kDropStart).x / float(phone.size.x);
    if (truckAcross < 0.0f) truckAcross = across;
    EXPECT_NEAR(across, truckAcross, 1e-3f);

    EXPECT_TRUE(inView(kRestart + glm::vec3(0, 1, 0)));
    EXPECT_TRUE(inView(At(env, "Elevator/Plane/ElevatorCheck")->position()));
    EXPECT_TRUE(inView({0.0f, kPlayerY[1], kCorridorZ})) << "the second floor";
    for (auto* z : env->GetComponentsInChildren<CheckAreaProxy>(true)) {
      EXPECT_TRUE(inView(z->transform().position())) << z->gameObject().name();
    }
    // The two vehicles beside the restart spot are seen whole.
    for (const char* vehicle : {"FireEngine", "Ambulance"}) {
      Box b = WorldBox(*At(env, vehicle)->gameObject().GetComponent<engine::BoxCollider>());
      for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? b.hi.x : b.lo.x, i & 2 ? b.hi.y : b.lo.y, i & 4 ? b.hi.z : b.lo.z);
        EXPECT_TRUE(inView(corner)) << vehicle << " corner " << i << " is off the screen";
      }
    }
    // Every pad's painted word reads from the start spot: over the vehicles' bodies and past the
    // firefighter standing there.
    for (auto* z : env->GetComponentsInChildren<CheckAreaProxy>(true)) {
      const glm::vec3 label = At(&z->gameObject(), "Label")->position();
      for (float dx : {-0.6f, 0.0f, 0.6f}) {
        const glm::vec3 p = label + glm::vec3(dx, 0.0f, 0.0f);
        EXPECT_TRUE(inView(p)) << z->gameObject().name() << "'s word";
        for (const Box& b : blockers) EXPECT_FALSE(Crosses(b, eye, p)) << z->gameObject().name() << "'s word is hidden";
      }
    }
    // The heads of the ground floor's people show under the second floor's slab.
    int heads = 0;
    for (auto* h : level->GetComponentsInChildren<Human>(true)) {
      glm::vec3 head = h->transform().position() + glm::vec3(0.0f, 1.6f, 0.0f);
      if (FloorOf(h->transform().position().y) != 1) continue;
      ++heads;
      EXPECT_TRUE(inView(head)) << h->gameObject().name();
      for (const Box& slab : slabs) EXPECT_FALSE(Crosses(slab, eye, head)) << h->gameObject().name() << "'s head is hidden";
    }
    EXPECT_GT(heads, 0);
  }
}

// --- the level layouts -----------------------------------------------------------------------------

struct Layout {
  int number;
  std::set<int> floors;
};
void PrintTo(const Layout& l, std::ostream* os) { *os << "Level_" << l.number; }

class LayoutTest : public WorldGeometryTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, RoomsFiresPeopleAndPickUpsKeepTheirPlaces) {
  const Layout& layout = GetParam();
  SceneObject* level = Load("Prefab/Level/Level_" + std::to_string(layout.number));
  ASSERT_NE(level, nullptr);
  ExpectNoErrors();
  auto rooms = level->GetComponentsInChildren<Target>(true);
  auto people = level->GetComponentsInChildren<Human>(true);
  EXPECT_GE(rooms.size(), 3u);
  EXPECT_LE(rooms.size(), 6u);
  EXPECT_GE(people.size(), 5u);
  EXPECT_LE(people.size(), 14u);
  EXPECT_EQ(level->GetComponentsInChildren<FireProxy>(true).size(), rooms.size());

  std::set<int> floors;
  int gold[4] = {0, 0, 0, 0};
  const std::vector<Box> obstacles = Obstacles(level);
  for (Target* room : rooms) {
    const std::string name = room->gameObject().name();
    Transform* door = At(&room->gameObject(), "Door/polySurface10");
    Transform* fireChild = At(&room->gameObject(), "Fire");
    ASSERT_TRUE(door && fireChild) << name;
    const glm::vec3 d = door->position();
    const int floor = FloorOf(d.y);
    ASSERT_NE(floor, 0) << name << " stands at y " << d.y;
    floors.insert(floor);
    EXPECT_NEAR(d.z, kRoomExitZ, 0.05f) << name;
    EXPECT_GT(std::fabs(d.x), kStepOffX + kDoorClear) << name << " opens onto the elevator column";
    // Its fire blocks the door from the corridor: between the door and the corridor line, its volume
    // reaching the line where the firefighter walks.
    auto* fire = fireChild->gameObject().GetComponent<FireProxy>();
    ASSERT_NE(fire, nullptr) << name;
    At(&fire->gameObject(), "Fire");
    At(&fire->gameObject(), "Fire/Steam");
    const glm::vec3 f = fire->transform().position();
    EXPECT_GE(f.z, kRoomExitZ) << name;
    EXPECT_LE(f.z, kCorridorZ) << name;
    auto* volume = fire->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr) << name;
    EXPECT_TRUE(volume->isTrigger());
    Box v = WorldBox(*volume);
    EXPECT_TRUE(v.Contains({d.x, kPlayerY[floor - 1] + 0.9f, kCorridorZ})) << name;
    EXPECT_LT(v.hi.z, kFrontZ) << name;
    // The room's own volume reaches the corridor too, so walking past its open door takes along whoever is left.
    auto* roomVolume = room->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(roomVolume, nullptr) << name;
    EXPECT_TRUE(roomVolume->isTrigger());
    EXPECT_TRUE(WorldBox(*roomVolume).Contains({d.x, kPlayerY[floor - 1] + 0.9f, kCorridorZ})) << name;
    // People wait inside, on the room's floor.
    auto inRoom = room->gameObject().GetComponentsInChildren<Human>(true);
    EXPECT_FALSE(inRoom.empty()) << name << " has nobody to rescue";
    for (Human* h : inRoom) {
      glm::vec3 p = h->transform().position();
      EXPECT_LT(p.z, kRoomExitZ - 0.2f) << name;
      EXPECT_LT(std::fabs(p.x - d.x), 1.3f) << name;
      EXPECT_NEAR(p.y, kPlayerY[floor - 1], 1e-3f) << name;
      auto* anim = h->gameObject().GetComponentInChildren<engine::Animator>(true);
      ASSERT_TRUE(anim && anim->controller()) << name;
      for (const char* trigger : {"Walk", "Idle", "Win"}) EXPECT_GE(anim->controller()->FindParameter(trigger), 0);
    }
    // Nothing on the obstacle layer in front of the door, and an upper floor's door can be walked to from the platform.
    for (const Box& o : obstacles) {
      bool inCorridor = o.lo.y < kPlayerY[floor - 1] + 1.0f && o.hi.y > kPlayerY[floor - 1] + 1.0f;
      EXPECT_FALSE(inCorridor && o.hi.x > d.x - kDoorClear && o.lo.x < d.x + kDoorClear) << name << " is blocked";
    }
    if (floor > 1) EXPECT_TRUE(ClearWalk(obstacles, floor, d.x > 0 ? kStepOffX : -kStepOffX, d.x)) << name;
    gold[floor] += kFireGold + kPersonGold * int(inRoom.size());
  }
  EXPECT_EQ(floors, layout.floors);

  // Obstacles stay off the elevator column and the landing beside it.
  for (const Box& o : obstacles) {
    if (o.hi.z < kRoomExitZ || o.lo.z > kFrontZ) continue;
    EXPECT_FALSE(o.hi.x > -kStepOffX - 0.3f && o.lo.x < kStepOffX + 0.3f) << "an obstacle across the elevator column";
  }
  // Pick-ups on the corridor line, reachable like the doors.
  for (Reward* r : level->GetComponentsInChildren<Reward>(true)) {
    glm::vec3 p = r->transform().position();
    const int floor = FloorOf(p.y);
    ASSERT_NE(floor, 0);
    EXPECT_NEAR(p.z, kCorridorZ, 0.05f);
    EXPECT_TRUE(r->gameObject().GetComponent<engine::BoxCollider>() &&
                r->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
    if (floor > 1) EXPECT_TRUE(ClearWalk(obstacles, floor, p.x > 0 ? kStepOffX : -kStepOffX, p.x));
  }
  // The ground floor pays for the first elevator level before an upper floor is needed, and the two
  // lower floors for the second before the third.
  ElevatorInfo elevator(0);
  elevator.InitData();
  elevator.SetDataLevel(0);
  const int firstLevel = elevator.GetCost();
  elevator.SetDataLevel(1);
  const int secondLevel = elevator.GetCost();
  EXPECT_GE(gold[1], firstLevel);
  if (layout.floors.count(3)) EXPECT_GE(gold[1] + gold[2], firstLevel + secondLevel);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(Layout{1, {1, 2}}, Layout{2, {1, 2, 3}}, Layout{3, {1, 2, 3}}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.number); });

TEST_F(WorldGeometryTest, PickUpsOfBothKindsAppearAcrossTheLayouts) {
  std::set<RewardItemType> kinds;
  for (int n = 1; n <= 3; ++n) {
    SceneObject* level = Load("Prefab/Level/Level_" + std::to_string(n));
    ASSERT_NE(level, nullptr);
    for (Reward* r : level->GetComponentsInChildren<Reward>(true)) kinds.insert(r->type);
  }
  EXPECT_EQ(kinds, (std::set<RewardItemType>{RewardItemType::Diamond, RewardItemType::Trophy}));
}

// Every keyframed path names a joint that exists under its animator: a renamed limb would otherwise
// silently stop moving.
TEST_F(WorldGeometryTest, EveryAnimatedPathFindsItsJoint) {
  for (const char* path : {"Prefab/Env", "Prefab/Player", "Prefab/Level/Level_1", "Prefab/Level/Level_2", "Prefab/Level/Level_3"}) {
    SceneObject* root = Load(path);
    ASSERT_NE(root, nullptr);
    for (auto* anim : root->GetComponentsInChildren<engine::Animator>(true)) {
      // Animators under hidden objects load their controller when first shown.
      auto controller = engine::AnimatorController::Load(anim->controllerPath());
      ASSERT_NE(controller, nullptr) << path << ": " << anim->controllerPath();
      for (const auto& binding : controller->bindings()) {
        if (binding.path.empty()) continue;
        EXPECT_NE(anim->transform().Find(binding.path), nullptr)
            << path << ": " << anim->controllerPath() << " animates missing '" << binding.path << "'";
      }
    }
  }
  ExpectNoErrors();
}

// A person told to stop while already standing, then to walk, keeps walking: the spare stop is used
// up at once instead of firing in the middle of the walk. Likewise the firefighter told to idle after
// the last kick, when the kick has already ended in the idle pose.
TEST_F(WorldGeometryTest, TriggersForThePlayingStateDoNotLingerIntoTheNextMove) {
  struct Case {
    const char* path;
    const char* animatorPath;  // "" for the template's root
    std::vector<const char*> before;  // triggers, a frame each
    const char* spare;
    const char* next;
    const char* expected;
  };
  const Case cases[] = {
      {"Prefab/Level/Person_2", "", {"Idle"}, "Idle", "Walk", "Walk"},
      {"Prefab/Level/Person_3", "", {"Walk"}, "Walk", "Win", "Win"},
      {"Prefab/Player", "Character", {"Kick"}, "Idle", "Fire", "Right_fire"},
  };
  for (const Case& c : cases) {
    SceneObject* root = Load(c.path);
    ASSERT_NE(root, nullptr);
    Transform* at = *c.animatorPath ? At(root, c.animatorPath) : &root->transform();
    ASSERT_NE(at, nullptr);
    auto* anim = at->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr) << c.path;
    auto frames = [](int n) {
      for (int i = 0; i < n; ++i) engine::Engine::Get().RunFrame(1.0f / 30.0f);
    };
    for (const char* t : c.before) {
      anim->SetTrigger(t);
      frames(30);  // a second: the state and any kick have played out
    }
    anim->SetTrigger(c.spare);
    frames(2);
    anim->SetTrigger(c.next);
    frames(15);
    EXPECT_EQ(anim->GetCurrentStateName(0), c.expected) << c.path;
  }
}

// A full level as the player sees it stays within the draw-call budget of the instanced batches.
TEST_F(WorldGeometryTest, AFullLevelDrawsInUnderAHundredCalls) {
  testing_support::IgnoreGlDriverLeaks driverLeaks;
  auto platform = engine::SdlPlatform::CreateOffscreen({180, 320});
  if (!platform) GTEST_SKIP() << "no GL context can be created on this machine (SDL offscreen driver)";
  engine::Engine& engine = engine::Engine::Get();
  engine.SetPlatform(platform.get());
  auto renderer = engine::Renderer::Create();
  ASSERT_TRUE(renderer);
  engine.SetRenderer(renderer.get());
  for (int n = 1; n <= 3; ++n) {
    for (const char* scene : {"Scenes/WorldPreview_", "Scenes/WorldOverview_"}) {
      engine.Reset();
      engine.SetPhysics(&engine::PhysicsWorld::Get());
      auto t = engine::Resources::LoadTemplate(scene + std::to_string(n));
      ASSERT_TRUE(t);
      t->InstantiateAsScene();
      engine.Run(3);
      EXPECT_LT(renderer->stats().drawCalls, 100) << scene << n;
      EXPECT_GT(renderer->stats().meshObjects, 300) << scene << n;
    }
  }
  ExpectNoErrors();
  engine.Reset();
  engine.SetRenderer(nullptr);
  renderer.reset();
  engine.SetPlatform(nullptr);
}

}  // namespace
