// Something a canvas draws: a tinted rectangle of quads in a UI element's space, and a raycast target.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

struct ImageData;
struct UIMesh;

// Where and how a graphic is drawn this frame, worked out by the canvas walking its tree.
struct UIDrawContext {
  glm::mat4 world{1.0f};      // the element's own space to the canvas's output (screen pixels or world)
  Rect rect;                  // the element's rectangle in its own space
  float alpha = 1.0f;         // product of the enclosing transparency groups
  bool flatten = false;       // screen canvases draw at depth 0
  float pixelsPerUnit = 1.0f; // output pixels per canvas unit, so text is baked sharp
};

class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // A multiplier on top of the colour, set by a button to show it is pressed or disabled.
  const Color& stateTint() const { return stateTint_; }
  void SetStateTint(const Color& c) { stateTint_ = c; }

  // Appends this graphic's quads.
  virtual void Populate(UIMesh& out, const UIDrawContext& ctx) = 0;
  // Whether a point in the element's own space hits it (the whole rectangle, whatever is filled).
  virtual bool HitTest(glm::vec2 local, const UIDrawContext& ctx) const { return ctx.rect.Contains(local); }

  // Every graphic is laid out by a UI rectangle; one is added when the object has none.
  void Awake() override;
  ~Graphic() override;

 protected:
  explicit Graphic(bool raycastTarget);
  // Colour times tint, its alpha times the group opacity.
  Color VertexColor(const Color& base, float alpha) const;
  // One quad from corners in the element's own space (bottom-left, bottom-right, top-right, top-left).
  static void AddLocalQuad(UIMesh& out, const UIDrawContext& ctx, const glm::vec2 corners[4],
                           const glm::vec2 uvs[4], const Color& color, const ImageData* texture);
  // The same for a convex outline of eight corners.
  static void AddLocalOctagon(UIMesh& out, const UIDrawContext& ctx, const glm::vec2 corners[8],
                              const glm::vec2 uvs[8], const Color& color, const ImageData* texture);

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  bool raycastTarget_;
};

}  // namespace engine
