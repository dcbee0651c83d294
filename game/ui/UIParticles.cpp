// Particle quads on a canvas.
#include "game/ui/UIParticles.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/resources/Resources.h"

namespace {

// Three fractions in [0, 1) fixed for one particle, from its serial number.
glm::vec3 PieceTraits(uint32_t serial) {
  uint32_t h = serial * 0x9E3779B9u + 0x7F4A7C15u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return {float(h & 0x3FFu) / 1024.0f, float((h >> 10) & 0x3FFu) / 1024.0f, float((h >> 20) & 0x3FFu) / 1024.0f};
}

}  // namespace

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
  const float tau = glm::two_pi<float>();
  for (const engine::Particle& p : effect_->particles()) {
    glm::vec2 c = glm::vec2(toLocal * glm::vec4(p.position, 1.0f));
    const glm::vec3 k = PieceTraits(p.serial);
    engine::Color base = p.color;
    if (!palette.empty()) {
      const engine::Color& pick = palette[p.serial % palette.size()];
      base = {pick.r * base.r, pick.g * base.g, pick.b * base.b, pick.a * base.a};
    }
    // Sizes are canvas units, so the sparkle keeps its look on every screen.
    float halfW = 0.5f * p.size, halfH = 0.5f * p.size * aspect;
    float shade = 1.0f;
    if (flutter > 0.0f) {
      // Turning over: the piece narrows to its edge and back, darker as it faces away from the light.
      const float turn = std::cos(tau * (k.y + p.age * flutter * (0.7f + 0.6f * k.z)));
      halfW *= std::max(std::fabs(turn), 0.12f);
      shade = 0.6f + 0.4f * std::fabs(turn) - (turn < 0.0f ? 0.08f : 0.0f);
      c.x += sway * std::sin(tau * (k.z + p.age * flutter * 0.35f));
    }
    const float angle = tau * k.x + glm::radians(spin) * (0.5f + 0.5f * k.y) * (k.z < 0.5f ? -1.0f : 1.0f) * p.age;
    const glm::vec2 u(std::cos(angle), std::sin(angle)), v(-u.y, u.x);
    const glm::vec2 corners[4] = {c - u * halfW - v * halfH, c + u * halfW - v * halfH, c + u * halfW + v * halfH,
                                  c - u * halfW + v * halfH};
    const engine::Color lit{base.r * shade * tint.r, base.g * shade * tint.g, base.b * shade * tint.b, base.a * tint.a};
    AddLocalQuad(out, ctx, corners, uvs, VertexColor(lit, ctx.alpha), sprite_.get());
  }
}

void UIParticles::Register() {
  engine::RegisterComponent<UIParticles>("UIParticles")
      .Custom("sprite", [](UIParticles& u, const nlohmann::json& j) { u.SetSprite(j.get<std::string>()); })
      .Field("aspect", &UIParticles::aspect)
      .Field("spin", &UIParticles::spin)
      .Field("flutter", &UIParticles::flutter)
      .Field("sway", &UIParticles::sway)
      .Field("palette", &UIParticles::palette);
}
