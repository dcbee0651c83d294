// The pieces are whole objects (a car with its sign, a bench), so one never shows half drawn; their
// bounds are taken once, since none of them moves.
#include "game/gameplay/ForegroundCull.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace {

// The environment's children that stand on the ground area; under "Obstacles" and "Ground" each
// child is a piece of its own (the lawn and the paving lie flat and are never in the way).
constexpr std::string_view kStations[] = {"FireEngine", "Ambulance", "CarWatering"};
constexpr std::string_view kEachChild[] = {"Obstacles", "Ground"};

void Grow(glm::vec3& lo, glm::vec3& hi, bool& any, const glm::vec3& p) {
  lo = any ? glm::min(lo, p) : p;
  hi = any ? glm::max(hi, p) : p;
  any = true;
}

// The bounds of each primitive in its own space, worked out from its shape the first time it is asked for.
struct LocalBounds {
  glm::vec3 lo{0.0f}, hi{0.0f};
};
const LocalBounds& BoundsOf(engine::PrimitiveMesh kind) {
  static std::array<LocalBounds, engine::kPrimitiveMeshCount> bounds;
  static std::array<bool, engine::kPrimitiveMeshCount> known{};
  const auto i = static_cast<size_t>(kind);
  if (!known[i]) {
    bool any = false;
    for (const engine::MeshVertex& v : engine::BuildPrimitive(kind).vertices) Grow(bounds[i].lo, bounds[i].hi, any, v.position);
    known[i] = true;
  }
  return bounds[i];
}

}  // namespace

void ForegroundCull::Collect(engine::SceneObject* env) {
  if (env == env_.Get() && !pieces_.empty()) return;
  ShowAll();
  pieces_.clear();
  env_ = env;
  if (env == nullptr) return;
  std::vector<engine::SceneObject*> objects;
  for (std::string_view name : kStations) {
    if (engine::Transform* t = env->transform().Find(name)) objects.push_back(&t->gameObject());
  }
  for (std::string_view name : kEachChild) {
    engine::Transform* group = env->transform().Find(name);
    for (int i = 0; group && i < group->childCount(); ++i) objects.push_back(&group->GetChild(i)->gameObject());
  }
  for (engine::SceneObject* object : objects) {
    Piece piece;
    piece.object = object;
    bool any = false;
    for (engine::MeshRenderer* mesh : object->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      piece.meshes.emplace_back(mesh);
      const glm::mat4 m = mesh->transform().localToWorldMatrix();
      const LocalBounds& b = BoundsOf(mesh->mesh());
      for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner{c & 1 ? b.hi.x : b.lo.x, c & 2 ? b.hi.y : b.lo.y, c & 4 ? b.hi.z : b.lo.z};
        Grow(piece.lo, piece.hi, any, glm::vec3(m * glm::vec4(corner, 1.0f)));
      }
    }
    for (engine::Canvas* canvas : object->GetComponentsInChildren<engine::Canvas>(true)) {
      if (!canvas->isWorldSpace()) continue;
      piece.canvases.emplace_back(canvas);
      if (const auto* rect = canvas->gameObject().GetComponent<engine::UIRect>()) {
        glm::vec3 c[4];
        rect->GetWorldCorners(c);
        for (const glm::vec3& p : c) Grow(piece.lo, piece.hi, any, p);
      }
    }
    // Flat on the ground (paving, a painted word) never stands in the way.
    if (any && piece.hi.y > 0.1f) pieces_.push_back(std::move(piece));
  }
}

void ForegroundCull::Apply(const glm::vec3& camera, const FloorFraming::View& view, const engine::Rect& floor,
                           float floorDepth) {
  for (Piece& piece : pieces_) {
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    float nearest = std::numeric_limits<float>::max();
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner{c & 1 ? piece.hi.x : piece.lo.x, c & 2 ? piece.hi.y : piece.lo.y, c & 4 ? piece.hi.z : piece.lo.z};
      const glm::vec3 s = FloorFraming::Project(corner, camera, view);
      lo = glm::min(lo, glm::vec2(s));
      hi = glm::max(hi, glm::vec2(s));
      nearest = std::min(nearest, s.z);
    }
    const bool covers = nearest < floorDepth && lo.x < floor.max().x && floor.min.x < hi.x && lo.y < floor.max().y &&
                        floor.min.y < hi.y;
    Show(piece, !covers);
  }
}

void ForegroundCull::ShowAll() {
  for (Piece& piece : pieces_) Show(piece, true);
}

void ForegroundCull::Show(Piece& piece, bool show) {
  if (piece.hidden == !show) return;
  piece.hidden = !show;
  for (auto& mesh : piece.meshes) {
    if (mesh) mesh->SetEnabled(show);
  }
  for (auto& canvas : piece.canvases) {
    if (canvas) canvas->SetEnabled(show);
  }
}
