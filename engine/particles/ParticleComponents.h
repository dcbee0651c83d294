// Registers the particle module's component types for templates.
#pragma once

namespace engine {

void RegisterParticleComponents();

}  // namespace engine
