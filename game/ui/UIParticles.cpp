// Particle quads on a canvas.
#include "game/ui/UIParticles.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/resources/Resources.h"

void UIParticles::SetSprite(std::string path) {
  spritePath_ = std::move(path);
  sprite_ = spritePath_.empty() ? nullptr : engine::Resources::LoadImage(spritePath_);
}

void UIParticles::Awake() {
  Graphic::Awake();
  effect_ = gameObject().GetComponent<engine::ParticleEffect>();
}

void UIParticles::Populate(engine::UIMesh& out, const engine::UIDrawContext& ctx) {
  if (effect_ == nullptr || effect_->particles().empty()) return;
  // Particles live in the canvas's output space (screen pixels); bring them into this element's space.
  const glm::mat4 toLocal = glm::inverse(ctx.world);
  const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const engine::Color tint = color();
  for (const engine::Particle& p : effect_->particles()) {
    const glm::vec2 c = glm::vec2(toLocal * glm::vec4(p.position, 1.0f));
    // Sizes are canvas units, so the sparkle keeps its look on every screen.
    const float h = 0.5f * p.size;
    const glm::vec2 corners[4] = {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
    AddLocalQuad(out, ctx, corners, uvs, VertexColor({p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a}, ctx.alpha), sprite_.get());
  }
}

void UIParticles::Register() {
  engine::RegisterComponent<UIParticles>("UIParticles")
      .Custom("sprite", [](UIParticles& u, const nlohmann::json& j) { u.SetSprite(j.get<std::string>()); });
}
