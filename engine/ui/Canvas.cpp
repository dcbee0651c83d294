// Canvases: the list the renderer reads, screen scaling from the reference resolution, and mesh building.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIMesh.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
  // Never destroyed: objects still alive when the program exits leave the list in their destructors.
  static auto* all = new std::vector<Canvas*>();
  return *all;
}

}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

// Each of these rescales a screen canvas, so its elements are laid out again.
void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UIRect::NoteLayoutChanged();
}

void Canvas::SetReferenceResolution(glm::vec2 r) {
  referenceResolution_ = glm::max(r, glm::vec2(1.0f));
  UIRect::NoteLayoutChanged();
}

void Canvas::SetScreenMatchMode(ScreenMatchMode m) {
  matchMode_ = m;
  UIRect::NoteLayoutChanged();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
  UIRect::NoteLayoutChanged();
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  detail::ForgetStaleRectlessParts();
  for (const SceneObject* o = gameObject().parentObject(); o; o = o->parentObject()) {
    for (const Canvas* c : detail::PartsOf(*o, detail::RectOf(*o)).canvases) {
      if (c->enabled()) {
        root = c;
        break;
      }
    }
  }
  return root;
}

bool Canvas::isWorldSpace() const { return rootCanvas()->renderMode_ == RenderMode::WorldSpace; }

float Canvas::scaleFactor() const {
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  const float w = float(std::max(Screen::width(), 1)), h = float(std::max(Screen::height(), 1));
  const float byWidth = w / referenceResolution_.x, byHeight = h / referenceResolution_.y;
  if (matchMode_ == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
  return std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match_);
}

glm::vec2 Canvas::screenSizeInUnits() const {
  const glm::vec2 screen(float(std::max(Screen::width(), 1)), float(std::max(Screen::height(), 1)));
  return screen / scaleFactor();
}

void Canvas::PlaceRoot() {
  UIRect* rect = detail::RectOf(gameObject());
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) {
    if (rect && rect->isDriven()) rect->StopDriving();
    return;
  }
  if (!rect) rect = gameObject().AddComponent<UIRect>();
  const float s = scaleFactor();
  rect->SetDrivenSize(screenSizeInUnits());
  Transform& t = transform();
  t.SetPosition({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0.0f});
  t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The scale is world scale: a canvas under a scaled UI root still maps its units onto pixels.
  glm::vec3 parentScale(1.0f);
  if (const Transform* parent = t.parent()) parentScale = parent->lossyScale();
  const glm::vec3 safe = glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
  t.SetLocalScale(glm::vec3(s) / safe);
}

void Canvas::Awake() {
  if (!gameObject().GetComponent<UIRect>()) gameObject().AddComponent<UIRect>();
  PlaceRoot();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  UIRect::NoteLayoutChanged();
  PlaceRoot();
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  UIRect::NoteLayoutChanged();
}

Canvas::Canvas() { UIRect::NoteComponentsChanged(); }

// Clearing the world destroys objects without their hooks; a canvas never stays listed past its life.
Canvas::~Canvas() {
  std::erase(Registry(), this);
  UIRect::NoteComponentsChanged();
}

void Canvas::LateUpdate() { RefreshLayout(); }

void Canvas::RefreshLayout() {
  // Laid out already, and nothing that moves an element has happened since: nothing to do.
  const glm::ivec2 screen(Screen::width(), Screen::height());
  if (laidGeneration_ == UIRect::layoutGeneration() && laidScreen_ == screen) return;
  LayOutCanvas(*this);
  laidGeneration_ = UIRect::layoutGeneration();
  laidScreen_ = screen;
}

void Canvas::BuildMesh(UIMesh& out) {
  out.Clear();
  WalkCanvas(*this, [&out](Graphic& graphic, const UINode& node) {
    if (node.draw.alpha > 0.0f) graphic.Populate(out, node.draw);
  });
}

}  // namespace engine
