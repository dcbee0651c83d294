// The hose played through touches: into the ground floor, along the corridor into a fire's volume, and
// there, as the fire burns down through its sizes, the stream's end is seen on the flames, on screens of
// the four shapes the game is played on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/SceneLoader.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/PlayerView.h"
#include "game/gameplay/Target.h"
#include "tests/e2e/PlayThroughTouches.h"

namespace {

struct ScreenRect {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  void Add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // A disc of radius r at p touches the rectangle.
  bool Touches(glm::vec2 p, float r) const {
    return p.x >= lo.x - r && p.x <= hi.x + r && p.y >= lo.y - r && p.y <= hi.y + r;
  }
};

glm::vec2 OnScreen(glm::vec3 world) { return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world)); }

// The flames as the camera shows them: every corner of every flame mesh, projected.
ScreenRect Flames(const FireProxy& fire) {
  ScreenRect r;
  for (engine::MeshRenderer* m : fire.fire->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
      r.Add(OnScreen(m->transform().TransformPoint(corner)));
    }
  }
  return r;
}

class SprayAimTest : public e2e::PlayThroughTouches, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  SprayAimTest() : PlayThroughTouches(Setup{.screen = GetParam(), .from = glm::vec2(GetParam()) * glm::vec2(0.5f, 0.45f), .saveOnFile = false}) {}
};

TEST_P(SprayAimTest, TheStreamEndsOnTheFlamesAtEverySizeOfTheFire) {
  ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Start"));
  Frames(3);
  FireProxy* fire = L().targetList.at(0)->fire;
  ASSERT_NE(fire, nullptr);
  const float w = static_cast<float>(GetParam().x);

  Press({0.0f, w * 0.3f});
  ASSERT_TRUE(Until([] { return P().state == PlayerState::Building; }, 5.0f));
  Lift({0.0f, w * 0.3f});
  ASSERT_TRUE(Until([] { return !P().isElevatorMove; }, 2.0f));
  const glm::vec2 toward(fire->transform().position().x < Pos().x ? w * 0.25f : -w * 0.25f, 0.0f);
  Press(toward);
  ASSERT_TRUE(Until([&] { return P().fire.Get() == fire; }, 3.0f));
  Frames(6);  // a step inside its volume
  Lift(toward);

  engine::ParticleEffect* stream = P().playerView->psWater.Get();
  ASSERT_NE(stream, nullptr);
  for (const float size : {0.85f, 0.65f, 0.45f, 0.25f}) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(Until([&] { return fire->fireProgress <= size; }, 4.0f)) << "fire at " << fire->fireProgress;
    ASSERT_TRUE(stream->gameObject().activeInHierarchy()) << "spraying";
    // The stream's end: the drops in the last third of their lives, each drawn as a disc of its size.
    const ScreenRect flames = Flames(*fire);
    const glm::vec3 right = engine::Camera::main()->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    std::vector<glm::vec2> tip;
    size_t onFlames = 0;
    for (const engine::Particle& drop : stream->particles()) {
      if (drop.age <= drop.lifetime * 0.67f) continue;
      const glm::vec2 at = OnScreen(drop.position);
      const float radius = glm::length(OnScreen(drop.position + right * (drop.size * 0.5f)) - at);
      tip.push_back(at);
      if (flames.Touches(at, radius)) ++onFlames;
    }
    ASSERT_GE(tip.size(), 3u) << "a stream, not a drip";
    EXPECT_GE(onFlames * 4, tip.size() * 3) << onFlames << " of " << tip.size() << " drops at the stream's end are on the flames ("
                                             << flames.lo.x << ", " << flames.lo.y << ")-(" << flames.hi.x << ", " << flames.hi.y
                                             << "); one at (" << tip.front().x << ", " << tip.front().y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, SprayAimTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(720, 1280), glm::ivec2(1080, 2400),
                                           glm::ivec2(1536, 2048)));

}  // namespace
