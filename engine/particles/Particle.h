// One live particle of an effect, as the renderer reads it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};  // world units per second, world space
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  Color color;
  // How many particles the effect had emitted before this one: a number fixed for the particle's
  // life, for looks that differ from piece to piece (spin, shade) without drawing on the random generator.
  uint32_t serial = 0;
};

}  // namespace engine
