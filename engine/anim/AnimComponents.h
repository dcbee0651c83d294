// Registers the animation component types that templates may name, with their authored fields.
#pragma once

namespace engine {

// Animator (controller: the controller resource path, e.g. "Anim/WalkingFigure").
void RegisterAnimComponents();

}  // namespace engine
