// Shader sources: lit meshes in one variant per shading model and feature set, and textured tinted
// quads (interface, particles). Sources carry no version line; ShaderSource adds the target's.
#pragma once

#include <string>

namespace engine::shaders {

// Attribute slots shared by the shaders and the vertex layouts.
enum MeshSlot { kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kNormalMatrix = 7, kColor = 10 };
enum SpriteSlot { kSpritePosition = 0, kSpriteUv = 1, kSpriteColor = 2 };

// Which GLSL dialect a context takes: desktop 3.3 core, or ES 3.0 (phones, WebGL2).
enum class Target { Desktop, Embedded };

// The version line and default precision of `target`, then `defines` (one "#define X" a line), then `body`.
std::string ShaderSource(Target target, const std::string& defines, const char* body);

// Mesh bodies: their #defines pick the shading model (SHADING_UNLIT, SHADING_FLAT, SHADING_TOON) and
// TEXTURED; a variant carries nothing its material does not use.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The toon bands and rim, for both mesh stages (flat faces work them out per vertex, round shapes per
// pixel): placed after the defines, before either body.
extern const char* const kToonFunctions;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// Stretches the scene's texture over the whole screen, smoothly filtered.
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

}  // namespace engine::shaders
