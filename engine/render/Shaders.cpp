// GLSL sources; the look is bright base colours, soft toon bands and a light rim. The light's angle
// is worked out per vertex (low-poly surfaces look the same that way; flat faces take all of their
// light there), so a pixel costs as little as it can.
#include "engine/render/Shaders.h"

namespace engine::shaders {

// Holds the GLSL bodies and joins them into complete sources. The version line goes first, as GLSL
// requires, then the defines, then the body, whose #if blocks read them. For the toon variants
// kToonFunctions has to stand between the defines and a mesh body, because it tests the former and
// is called by the latter. Vertex and fragment bodies are pairs: a variant needs the same defines
// in both stages, or their inputs and outputs stop matching.
std::string ShaderSource(Target target, const std::string& defines, const char* body) {
  // ES fragment shaders have no default float precision; high precision keeps world positions and
  // the light's angle as exact as on the desktop.
  std::string s = target == Target::Desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
  s += defines;
  s += body;
  return s;
}

// ToonRamp adds two half steps: a cosine of -0.5 gives 0, 0.2 gives 0.5 and 0.8 gives 1. ToonRim's
// fourth power keeps the rim narrow: an edge of 0.5 leaves 0.0625, which the final factor takes to
// about 0.028, while a full edge on the lit side reaches 0.45.
const char* const kToonFunctions = R"(
#if defined(SHADING_TOON) || defined(SHADING_TOON_FACES)
// Three bands (shade, half, full) with edges a little soft so they do not shimmer on a phone.
float ToonRamp(float ndl) { return 0.5 * smoothstep(-0.17, -0.13, ndl) + 0.5 * smoothstep(0.43, 0.47, ndl); }
// A light rim where the surface turns away from the eye, on the lit side.
float ToonRim(vec3 n, vec3 toEye, float ndl) {
  float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
  return edge * edge * edge * edge * smoothstep(-0.2, 0.4, ndl) * 0.45;
}
#endif
)";

// A matrix attribute takes one location per column, so iModel fills 3 to 6 and iNormalMatrix 7 to
// 9, which puts iColor at 10; MeshSlot must agree with these numbers. The normal is normalised
// after its matrix because scaling changes its length, and ndl is a cosine only for unit vectors.
// iModel[3] is the translation column, the object's origin in the world.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
// The material's colour, the same at every corner of an object.
flat out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif

#ifndef SHADING_UNLIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef SHADING_FLAT
// The mesh carries one normal per facet, so this is the light of the whole face.
flat out vec3 vLight;
#endif
#ifdef SHADING_TOON
uniform vec3 uCameraPosition;
out float vNdl;
out vec3 vNormal;
out vec3 vToEye;
#endif
#ifdef SHADING_TOON_FACES
// Every corner of a face carries the face's normal, so its band is the same at every pixel and is
// worked out here once. So is its rim, taken along the way from the object's centre to the eye: the
// same at every corner, so the face is one colour and nothing is interpolated across it (a software
// rasteriser pays for every value it interpolates, on every pixel of the plaza and the walls).
uniform vec3 uCameraPosition;
flat out vec3 vShade;
flat out vec3 vRim;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vColor = iColor;
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifndef SHADING_UNLIT
  vec3 n = normalize(iNormalMatrix * aNormal);
  float ndl = dot(n, uToLight);
#endif
#ifdef SHADING_FLAT
  vLight = uAmbient + uLightColor * max(ndl, 0.0);
#endif
#ifdef SHADING_TOON
  vNdl = ndl;
  vNormal = n;
  // Linear across a triangle, so interpolating it is exact; the rim needs it per pixel, because on a
  // large face (the ground) the grazing light would otherwise spread from its corners.
  vToEye = uCameraPosition - world.xyz;
#endif
#ifdef SHADING_TOON_FACES
  vShade = uAmbient + uLightColor * ToonRamp(ndl);
  vRim = uLightColor * ToonRim(n, normalize(uCameraPosition - iModel[3].xyz), ndl);
#endif
  gl_Position = uViewProjection * world;
}
)";

// The rim is added after the base colour is multiplied by the light, so it shows even on a black
// surface, and alpha comes from the base alone. The last branch normalises vNormal and vToEye
// again because interpolated vectors do not keep unit length. It also calls the toon functions, so
// it compiles only with SHADING_TOON defined and kToonFunctions placed ahead.
const char* const kMeshFragment = R"(
flat in vec4 vColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
#ifdef SHADING_FLAT
flat in vec3 vLight;
#endif
#ifdef SHADING_TOON
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in float vNdl;
in vec3 vNormal;
in vec3 vToEye;
#endif
#ifdef SHADING_TOON_FACES
flat in vec3 vShade;
flat in vec3 vRim;
#endif
out vec4 fragColor;

void main() {
#ifdef TEXTURED
  vec4 base = vColor * texture(uTexture, vUv);
#else
  vec4 base = vColor;
#endif
#if defined(SHADING_UNLIT)
  fragColor = base;
#elif defined(SHADING_FLAT)
  fragColor = vec4(base.rgb * vLight, base.a);
#elif defined(SHADING_TOON_FACES)
  fragColor = vec4(base.rgb * vShade + vRim, base.a);
#else
  float rim = ToonRim(normalize(vNormal), normalize(vToEye), vNdl);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * ToonRamp(vNdl)) + uLightColor * rim, base.a);
#endif
}
)";

// The matrix alone decides where the quads land, so the same body serves interface and world
// quads. Its locations must match SpriteSlot.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Texture and tint multiply, alpha included, so a white texel leaves the vertex colour unchanged.
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// Vertex numbers 0 to 3 give corners (0,0), (1,0), (0,1) and (1,1), which become clip positions
// from -1 to 1. The draw call must therefore be a four-vertex strip, as in SceneTarget::ShowOn.
const char* const kUpscaleVertex = R"(
out vec2 vUv;
void main() {
  // The screen's four corners as a strip, from the vertex number; no vertex buffer needed. Two
  // triangles that make a rectangle let a software driver copy the picture instead of shading it.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Smooth or nearest sampling is not chosen here: it follows the filter set on the texture bound to
// uScene.
const char* const kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
  // The scene's alpha is 1 everywhere (cleared opaque; blending keeps it there), so the texel is copied whole.
  fragColor = texture(uScene, vUv);
}
)";

}  // namespace engine::shaders
