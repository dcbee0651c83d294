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

void Graphic::AddLocalQuad(UIMesh& out, const UIDrawContext& ctx, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                           const Color& color, const ImageData* texture) {
  glm::vec3 world[4];
  for (int i = 0; i < 4; ++i) {
    world[i] = glm::vec3(ctx.world * glm::vec4(corners[i], 0.0f, 1.0f));
    if (ctx.flatten) world[i].z = 0.0f;
  }
  out.AddQuad(world, uvs, color, texture);
}

void Graphic::AddLocalOctagon(UIMesh& out, const UIDrawContext& ctx, const glm::vec2 corners[8], const glm::vec2 uvs[8],
                              const Color& color, const ImageData* texture) {
  glm::vec3 world[8];
  for (int i = 0; i < 8; ++i) {
    world[i] = glm::vec3(ctx.world * glm::vec4(corners[i], 0.0f, 1.0f));
    if (ctx.flatten) world[i].z = 0.0f;
  }
  out.AddOctagon(world, uvs, color, texture);
}

}  // namespace engine
