// Shader sources: lit meshes, and textured tinted quads (interface, particles).
#pragma once

namespace engine::shaders {

// Attribute slots shared by the shaders and the vertex layouts.
enum MeshSlot { kPosition = 0, kNormal = 1, kUv = 2, kModel = 3, kNormalMatrix = 7 };
enum SpriteSlot { kSpritePosition = 0, kSpriteUv = 1, kSpriteColor = 2 };
// Values of the mesh shader's uShading.
enum ShadingCode { kToon = 0, kFlat = 1, kUnlit = 2 };

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace engine::shaders
