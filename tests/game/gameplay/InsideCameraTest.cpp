// The camera inside the building on the real start scene at four screen shapes: every room of the floor
// being played (its corners, its door, its fire) shows on the screen clear of the play screen's counters
// and buttons, whatever layout, floor and spot along the corridor, on the platform too, also while the
// view leans toward a fire, and nothing standing on the ground area covers any of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Target.h"
#include "game/ui/MetaButtons.h"
#include "tests/game/ui/PlayScreenFixture.h"

namespace {

constexpr float kRoomHalfWidth = 1.4f;  // a room slot is 2.8 wide
constexpr float kRoomTop = 3.0f;        // the room fronts' height above their floor
constexpr float kDoorTop = 2.1f;
constexpr float kFlameTop = 1.5f;
constexpr float kCorridorZ = -16.5f;

struct Point {
  std::string what;
  glm::vec3 at;
};

// A world box of one drawn piece of the ground area.
struct Box {
  std::string what;
  glm::vec3 lo, hi;
};

// Whether the segment from `a` to `b` passes through the box.
bool Crosses(const glm::vec3& a, const glm::vec3& b, const Box& box) {
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float d = b[i] - a[i];
    if (std::abs(d) < 1e-7f) {
      if (a[i] < box.lo[i] || a[i] > box.hi[i]) return false;
      continue;
    }
    float lo = (box.lo[i] - a[i]) / d, hi = (box.hi[i] - a[i]) / d;
    if (lo > hi) std::swap(lo, hi);
    t0 = std::max(t0, lo);
    t1 = std::min(t1, hi);
    if (t0 > t1) return false;
  }
  return true;
}

class InsideCamera : public testing_support::PlayScreenTest, public testing::WithParamInterface<std::tuple<glm::ivec2, int>> {
 protected:
  InsideCamera() : PlayScreenTest(std::get<0>(GetParam())) {}
  // The first layout is played before the watering car is bought, with the sign over its empty bay;
  // the other two with the car standing in the bay.
  void BeforeStart() override {
    LocalSave::SetInt(SaveKeys::LEVEL, std::get<1>(GetParam()));
    if (std::get<1>(GetParam()) != 1) LocalSave::SetInt(SaveKeys::WATERING_CAR_DATA, 1);
  }

  static PlayerMgr& P() { return PlayerMgr::Instance(); }

  // The screen areas of the counters along the top, pause and the buttons down the right edge, each with
  // what is shown under it (a label, a badge).
  std::vector<engine::Rect> Hud() const {
    std::vector<engine::Transform*> parts{window_->transform().Find("Root/Gold"), window_->transform().Find("Root/imgWaterFillBg"),
                                          window_->transform().Find("Root/imgHumanBg")};
    auto* bar = window_->gameObject().GetComponentInChildren<MetaButtons>(true);
    EXPECT_NE(bar, nullptr);
    for (engine::Button* b : {bar->btnPause, bar->btnShop, bar->btnSign, bar->btnSettings}) parts.push_back(&b->transform());
    std::vector<engine::Rect> out;
    for (engine::Transform* part : parts) {
      EXPECT_NE(part, nullptr);
      glm::vec2 lo{1e9f}, hi{-1e9f};
      for (auto* rect : part->gameObject().GetComponentsInChildren<engine::UIRect>()) {
        glm::vec3 c[4];
        rect->GetWorldCorners(c);
        for (const glm::vec3& p : c) {
          lo = glm::min(lo, glm::vec2(p));
          hi = glm::max(hi, glm::vec2(p));
        }
      }
      out.push_back({lo, hi - lo});
    }
    return out;
  }

  // The corners, doors and fires of the rooms and closed slots on the floor at height y.
  static std::vector<Point> FloorPoints(float y) {
    std::vector<Point> out;
    auto addRoom = [&](const std::string& name, const glm::vec3& p) {
      for (float dx : {-kRoomHalfWidth, kRoomHalfWidth}) {
        for (float dy : {0.0f, kRoomTop}) out.push_back({name + " corner", p + glm::vec3(dx, dy, 0.0f)});
      }
    };
    for (const auto& room : LevelMgr::Instance().targetList) {
      const glm::vec3 p = room->transform().position();
      if (std::abs(p.y - y) > 0.01f) continue;
      const std::string name = room->gameObject().name();
      addRoom(name, p);
      const glm::vec3 door = room->door->position();
      out.push_back({name + " door", door});
      out.push_back({name + " door top", door + glm::vec3(0.0f, kDoorTop, 0.0f)});
      if (room->fire != nullptr) {
        const glm::vec3 f = room->fire->transform().position();
        out.push_back({name + " fire", f});
        out.push_back({name + " fire top", f + glm::vec3(0.0f, kFlameTop, 0.0f)});
      }
    }
    engine::Transform* closed = LevelMgr::Instance().goLevel->transform().Find("Closed");
    for (int i = 0; closed && i < closed->childCount(); ++i) {
      const glm::vec3 p = closed->GetChild(i)->position();
      if (std::abs(p.y - y) < 0.01f) addRoom(closed->GetChild(i)->gameObject().name(), p);
    }
    return out;
  }

  // What is drawn on the ground area: the stations, the street furniture, the trees and bushes.
  static std::vector<Box> GroundPieces() {
    std::vector<Box> out;
    engine::Transform& env = LevelMgr::Instance().goEnv->transform();
    std::vector<engine::Transform*> pieces{env.Find("FireEngine"), env.Find("Ambulance"), env.Find("CarWatering")};
    for (const char* group : {"Obstacles", "Ground"}) {
      engine::Transform* g = env.Find(group);
      for (int i = 0; g && i < g->childCount(); ++i) pieces.push_back(g->GetChild(i));
    }
    for (engine::Transform* piece : pieces) {
      for (auto* mesh : piece->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mesh->enabled()) continue;
        glm::vec3 lo{1e9f}, hi{-1e9f};
        const glm::mat4 m = mesh->transform().localToWorldMatrix();
        for (const engine::MeshVertex& v : engine::BuildPrimitive(mesh->mesh()).vertices) {
          const glm::vec3 w{m * glm::vec4(v.position, 1.0f)};
          lo = glm::min(lo, w);
          hi = glm::max(hi, w);
        }
        if (hi.y > 0.05f) out.push_back({mesh->gameObject().path(), lo, hi});
      }
      for (auto* canvas : piece->gameObject().GetComponentsInChildren<engine::Canvas>()) {
        if (!canvas->enabled() || !canvas->isWorldSpace()) continue;
        glm::vec3 c[4];
        canvas->gameObject().GetComponent<engine::UIRect>()->GetWorldCorners(c);
        out.push_back({canvas->gameObject().path(), glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])) - glm::vec3(0.01f),
                       glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])) + glm::vec3(0.01f)});
      }
    }
    return out;
  }

  void ExpectFloorClear(const std::string& where) {
    SCOPED_TRACE(where);
    engine::Camera* cam = P().camera.Get();
    const glm::vec2 screen = glm::vec2(std::get<0>(GetParam()));
    const std::vector<engine::Rect> hud = Hud();
    const std::vector<Box> ground = GroundPieces();
    const glm::vec3 eye = cam->transform().position();
    const std::vector<Point> points = FloorPoints(P().trPlayer->position().y);
    ASSERT_GE(points.size(), 16u) << "the floor's four slots";
    for (const Point& p : points) {
      const glm::vec3 s = cam->WorldToScreenPoint(p.at);
      EXPECT_GT(s.z, 0.0f) << p.what;
      EXPECT_TRUE(s.x >= 0.0f && s.y >= 0.0f && s.x <= screen.x && s.y <= screen.y)
          << p.what << " at " << s.x << "," << s.y << " is off the screen";
      for (const engine::Rect& r : hud) {
        EXPECT_FALSE(r.Contains(glm::vec2(s))) << p.what << " at " << s.x << "," << s.y << " is under the counters or buttons";
      }
      for (const Box& b : ground) EXPECT_FALSE(Crosses(eye, p.at, b)) << p.what << " is covered by " << b.what;
    }
  }
};

TEST_P(InsideCamera, EveryRoomOfTheFloorShowsClearOfTheButtonsAndTheGround) {
  const int floors = std::get<1>(GetParam()) == 1 ? 2 : 3;  // the first layout has two floors
  for (int floor = 1; floor <= floors; ++floor) {
    for (float x : {-6.5f, 0.0f, 6.5f}) {
      P().curFloor = floor;
      P().ChangeState(PlayerState::Square, 0.0f);
      P().trPlayer->SetPosition({x, PlayerMgr::FloorHeight(floor), kCorridorZ});
      P().ChangeState(x == 0.0f ? PlayerState::Elevator : PlayerState::Building, 0.3f);
      Seconds(0.6f);
      ExpectFloorClear(fmt::format("floor {} at x {}", floor, x));
      // Leaning toward the room furthest away keeps the floor's other end in the frame as well.
      for (const auto& fire : LevelMgr::Instance().fireList) {
        if (std::abs(fire->transform().position().y - PlayerMgr::FloorHeight(floor)) > 0.5f) continue;
        P().AddFire(fire.Get());
        Seconds(0.6f);
        ExpectFloorClear(fmt::format("floor {} at x {}, turned to the fire at x {}", floor, x, fire->transform().position().x));
        P().RemoveFire();
        Seconds(0.6f);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLayouts, InsideCamera,
                         testing::Combine(testing::Values(glm::ivec2{1080, 1920}, glm::ivec2{720, 1280},
                                                          glm::ivec2{1080, 2400}, glm::ivec2{1536, 2048}),
                                          testing::Values(1, 2, 3)),
                         [](const auto& info) {
                           const glm::ivec2 s = std::get<0>(info.param);
                           return fmt::format("{}x{}_layout{}", s.x, s.y, std::get<1>(info.param));
                         });

}  // namespace
