// Draws the particle effect on its own object as part of the UI, so a button's sparkle sits on the button.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {
class ParticleEffect;
struct ImageData;
}  // namespace engine

// The effect simulates as usual (its world positions are screen pixels under a screen canvas);
// this graphic turns its particles into quads in drawing order, and the 3D pass leaves it alone.
class UIParticles : public engine::Graphic {
 public:
  UIParticles() : Graphic(false) {}

  // A sprite resource path such as "Atlas/UI/Spark"; empty draws plain squares.
  void SetSprite(std::string path);
  void Awake() override;
  void Populate(engine::UIMesh& out, const engine::UIDrawContext& ctx) override;
  bool HitTest(glm::vec2, const engine::UIDrawContext&) const override { return false; }

  static void Register();

 private:
  std::string spritePath_;
  std::shared_ptr<const engine::ImageData> sprite_;
  engine::ParticleEffect* effect_ = nullptr;
};
