// Registers the UI toolkit's component types for templates.
#pragma once

namespace engine {

void RegisterUIComponents();

}  // namespace engine
