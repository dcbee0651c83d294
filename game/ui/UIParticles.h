// Draws the particle effect on its own object as part of the UI, so a button's sparkle sits on the button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleEffect;
struct ImageData;
}  // namespace engine

// The effect simulates as usual (its world positions are screen pixels under a screen canvas);
// this graphic turns its particles into quads in drawing order, and the 3D pass leaves it alone.
// Authored, the quads can be paper pieces: longer than wide, spinning, turning over as they fall
// and drifting side to side, each in its own colour and at its own pace.
class UIParticles : public engine::Graphic {
 public:
  UIParticles() : Graphic(false) {}

  // A sprite resource path such as "Atlas/UI/Spark"; empty draws plain squares.
  void SetSprite(std::string path);
  void Awake() override;
  void Populate(engine::UIMesh& out, const engine::UIDrawContext& ctx) override;
  bool HitTest(glm::vec2, const engine::UIDrawContext&) const override { return false; }

  // Height over width of a piece (1 is square).
  float aspect = 1.0f;
  // Most degrees a second a piece spins; each spins between half and all of it, either way.
  float spin = 0.0f;
  // Times a second a piece turns over; 0 keeps it flat to the screen.
  float flutter = 0.0f;
  // Canvas units a piece drifts to either side while it falls.
  float sway = 0.0f;
  // Colours the pieces take in turn, tinted by the effect's colour over life; empty uses that alone.
  std::vector<engine::Color> palette;

  static void Register();

 private:
  std::string spritePath_;
  std::shared_ptr<const engine::ImageData> sprite_;
  engine::ParticleEffect* effect_ = nullptr;
};
