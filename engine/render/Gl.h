// The one place that picks the GL API of this build: desktop OpenGL 3.3 core through epoxy, or
// OpenGL ES 3.0 (WebGL2 in a browser). Every renderer file includes GL through this header and
// asks it which shader dialect the context takes.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include "engine/render/Shaders.h"

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr shaders::Target kShaderTarget = shaders::Target::Embedded;
#else
inline constexpr shaders::Target kShaderTarget = shaders::Target::Desktop;
#endif

}  // namespace engine::gl
