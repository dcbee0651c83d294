// Registers the rendering component types (Camera, Light, MeshRenderer) for templates.
#pragma once

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
