// Shared drawing helpers of graphics: vertex colours and quads carried from element space to the canvas.
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIRect.h"

namespace engine {

Graphic::Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) { UIRect::NoteComponentsChanged(); }
Graphic::~Graphic() { UIRect::NoteComponentsChanged(); }

void Graphic::Awake() {
  if (!gameObject().GetComponent<UIRect>()) gameObject().AddComponent<UIRect>();
}

Color Graphic::VertexColor(const Color& base, float alpha) const {
  return {base.r * stateTint_.r, base.g * stateTint_.g, base.b * stateTint_.b, base.a * stateTint_.a * alpha};
}

namespace {

// Corners from the element's own space to the canvas's output (screen canvases at depth 0).
void ToOutput(const UIDrawContext& ctx, const glm::vec2* corners, int count, glm::vec3* out) {
  for (int i = 0; i < count; ++i) {
    out[i] = glm::vec3(ctx.world * glm::vec4(corners[i], 0.0f, 1.0f));
    if (ctx.flatten) out[i].z = 0.0f;
  }
}

}  // namespace

void Graphic::AddLocalQuad(UIMesh& out, const UIDrawContext& ctx, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                           const Color& color, const ImageData* texture) {
  glm::vec3 world[4];
  ToOutput(ctx, corners, 4, world);
  out.AddQuad(world, uvs, color, texture);
}

void Graphic::AddLocalOctagon(UIMesh& out, const UIDrawContext& ctx, const glm::vec2 corners[8], const glm::vec2 uvs[8],
                              const Color& color, const ImageData* texture) {
  glm::vec3 world[8];
  ToOutput(ctx, corners, 8, world);
  out.AddOctagon(world, uvs, color, texture);
}

}  // namespace engine
