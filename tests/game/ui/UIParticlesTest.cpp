// Paper pieces on a canvas: each one a ribbon in its palette colour, turned by its own angle, and
// spinning and turning over as it ages.
#include "game/ui/UIParticles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/ui/UIMesh.h"

namespace {

using engine::Color;

// Emits one burst of six still particles and checks the quads that UIParticles makes of them.
// SetUp fixes size, speed and aspect so that the expected edges are known numbers, and runs one
// frame so the burst exists before a test starts. Draw then fills a fresh mesh directly, without a
// canvas render, and PieceAt turns six of its vertices back into width, height, angle and colour.
// Tests compare those values with the palette, or with an earlier mesh after time has passed.
class UIParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Get().Reset();
    engine::SceneObject* o = engine::SceneObject::Create("Confetti");
    effect_ = o->AddComponent<engine::ParticleEffect>();
    effect_->playOnAwake = false;
    effect_->rateOverTime = 0.0f;
    effect_->shape = engine::ParticleShape::Point;
    effect_->startSpeed = 0.0f;  // all at the origin, so each quad's centre is known
    effect_->startSize = 40.0f;
    effect_->SetStartLifetime(5.0f);
    effect_->SetDuration(1.0f);
    effect_->SetLooping(false);
    // With the steady rate at zero and looping off, this burst is the only source, so the piece
    // count stays at six for the five seconds they live.
    effect_->bursts = {{0.0f, 6}};
    pieces_ = o->AddComponent<UIParticles>();
    // Height is size times aspect: 40 * 0.5 gives the 20 that the tests expect.
    pieces_->aspect = 0.5f;
    pieces_->palette = {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}};
    effect_->Play();
    engine::Engine::Get().RunFrame(1.0f / 60.0f);
  }
  void TearDown() override { engine::Engine::Get().Reset(); }

  engine::UIMesh Draw() {
    engine::UIMesh mesh;
    pieces_->Populate(mesh, engine::UIDrawContext{});
    return mesh;
  }
  // A piece's two edge lengths and its turn, from the quad's six vertices (corners 0, 1, 2 and 0, 2, 3).
  struct Piece {
    float width, height, angle;
    Color color;
  };
  static Piece PieceAt(const engine::UIMesh& mesh, int i) {
    const auto& v = mesh.vertices;
    const glm::vec2 a(v[6 * i].position), b(v[6 * i + 1].position), c(v[6 * i + 2].position);
    // The width edge also gives the turn, in radians, so narrowing a piece does not change its
    // measured angle.
    return {glm::length(b - a), glm::length(c - b), std::atan2(b.y - a.y, b.x - a.x), v[6 * i].color};
  }

  engine::ParticleEffect* effect_ = nullptr;
  UIParticles* pieces_ = nullptr;
};

TEST_F(UIParticlesTest, EachPieceIsARibbonInItsPaletteColourAtItsOwnAngle) {
  const engine::UIMesh mesh = Draw();
  ASSERT_EQ(mesh.vertices.size(), 6u * 6u);
  std::set<int> angles;
  for (int i = 0; i < 6; ++i) {
    const Piece p = PieceAt(mesh, i);
    EXPECT_NEAR(p.width, 40.0f, 1e-3f);
    EXPECT_NEAR(p.height, 20.0f, 1e-3f);
    // The colour follows the particle's serial, not its place in the list: serial 4 takes entry 4
    // % 3 = 1, green.
    const Color& want = pieces_->palette[effect_->particles()[i].serial % 3];
    EXPECT_NEAR(p.color.r, want.r, 1e-4f);
    EXPECT_NEAR(p.color.g, want.g, 1e-4f);
    EXPECT_NEAR(p.color.b, want.b, 1e-4f);
    angles.insert(static_cast<int>(std::lround(glm::degrees(p.angle))));
  }
  // Angles are rounded to whole degrees, so the limit of five lets one pair out of six coincide by
  // chance.
  EXPECT_GE(angles.size(), 5u) << "the pieces lie at different angles";
}

TEST_F(UIParticlesTest, SpinningPiecesTurnAndFlutteringOnesNarrowAndDarkenAsTheyTurnOver) {
  pieces_->spin = 300.0f;
  pieces_->flutter = 1.5f;
  const engine::UIMesh before = Draw();
  float narrowest = 1.0f, darkest = 1.0f;
  bool turned = false;
  // Sixty frames are one second, well inside the five second lifetime, so index i can be compared
  // with the same index in the earlier mesh.
  for (int frame = 0; frame < 60; ++frame) {
    engine::Engine::Get().RunFrame(1.0f / 60.0f);
    const engine::UIMesh now = Draw();
    for (int i = 0; i < 6; ++i) {
      const Piece p = PieceAt(now, i);
      narrowest = std::min(narrowest, p.width / 40.0f);
      // Every palette colour has one channel at 1, so the largest channel measures how far a piece
      // has been darkened.
      darkest = std::min(darkest, std::max({p.color.r, p.color.g, p.color.b}));
      EXPECT_NEAR(p.height, 20.0f, 1e-3f) << "only the width turns over";
      if (std::fabs(p.angle - PieceAt(before, i).angle) > 0.1f) turned = true;
    }
  }
  EXPECT_TRUE(turned);
  EXPECT_LT(narrowest, 0.3f) << "seen edge on";
  // The floor of 0.12 keeps a 40 wide piece at least 4.8 wide; the small slack is for float
  // rounding.
  EXPECT_GE(narrowest, 0.12f - 1e-4f) << "but never thinner than a sliver";
  EXPECT_LT(darkest, 0.8f);
}

}  // namespace
