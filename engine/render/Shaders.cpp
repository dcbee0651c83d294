// GLSL 3.30 core sources; the look is bright base colours, soft toon bands and a light rim.
#include "engine/render/Shaders.h"

namespace engine::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uShading;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  if (uShading == 2) {
    fragColor = base;
    return;
  }
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 n;
  if (uShading == 1) {
    // One normal per facet, from the screen-space slope of the surface: crisp low-poly faces.
    n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toEye) < 0.0) n = -n;
  } else {
    n = normalize(vNormal);
  }
  float ndl = dot(n, uToLight);
  vec3 lit;
  if (uShading == 1) {
    lit = base.rgb * (uAmbient + uLightColor * max(ndl, 0.0));
  } else {
    // Three bands (shade, half, full) with edges a little soft so they do not shimmer on a phone.
    float w = max(fwidth(ndl), 0.02);
    float ramp = 0.5 * smoothstep(-0.15 - w, -0.15 + w, ndl) + 0.5 * smoothstep(0.45 - w, 0.45 + w, ndl);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 4.0) * smoothstep(-0.2, 0.4, ndl) * 0.45;
    lit = base.rgb * (uAmbient + uLightColor * ramp) + uLightColor * rim;
  }
  fragColor = vec4(lit, base.a);
}
)";

const char* const kSpriteVertex = R"(#version 330 core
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

const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::shaders
