// The elevator's platform, ladders and smoke.
#include "game/gameplay/ElevatorView.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Looks up the elevator's parts and two ladder materials in Awake; the other methods work on those
// stored references and check them before use. A part missing here or a material that fails to
// load is logged and stays empty. Floor numbers choose the platform height, the visible ladder and
// the smoke height, and each method treats a number outside its range in its own way.
engine::SceneObject* ChildObject(engine::Transform& root, std::string_view path) {
  engine::Transform* t = root.Find(path);
  if (!t) engine::Log::Error(fmt::format("ElevatorView: {} has no child \"{}\"", root.gameObject().path(), path));
  return t ? &t->gameObject() : nullptr;
}

std::shared_ptr<engine::Material> LoadLadderMaterial(const std::string& name) {
  const std::string path = "Materials/" + name;
  auto material = engine::Material::Load(path);
  if (!material) engine::Log::Error("Failed Load_Asset from " + path);
  return material;
}

}  // namespace

void ElevatorView::Register() { engine::RegisterComponent<ElevatorView>("ElevatorView"); }

float ElevatorView::PlaneHeight(int floor) {
  switch (floor) {
    case 2: return 3.35f;
    case 3: return 6.85f;
    // Floor 1 lands here too, as does a number with no height of its own.
    default: return 0.0f;
  }
}

void ElevatorView::Awake() {
  engine::Transform& root = transform();
  plane = ChildObject(root, "Plane");
  goCheck = ChildObject(root, "Plane/ElevatorCheck");
  // GetPlanePos therefore reports the place of the check object, not the origin of the plane.
  planePos = goCheck;
  goSmoke = ChildObject(root, "SmokeExplosionDark");
  posList.clear();
  if (engine::Transform* places = root.Find("Plane/HumanPos")) {
    for (int i = 0; i < places->childCount(); ++i) posList.emplace_back(&places->GetChild(i)->gameObject());
  }
  ladders.clear();
  if (engine::Transform* list = root.Find("Ladders")) {
    for (int i = 0; i < list->childCount(); ++i) ladders.emplace_back(&list->GetChild(i)->gameObject());
  }
  normal = LoadLadderMaterial("gulan");
  transparent = LoadLadderMaterial("gulantou");
  if (engine::SceneObject* smoke = goSmoke.Get()) smoke->SetActive(false);
  if (engine::SceneObject* check = goCheck.Get()) check->SetActive(false);
}

glm::vec3 ElevatorView::GetPlanePos() const {
  engine::SceneObject* p = planePos.Get();
  // Without the check object, the elevator's own position is returned instead.
  return p ? p->transform().position() : transform().position();
}

void ElevatorView::ChangeFloor(int index, float time) {
  engine::SceneObject* p = plane.Get();
  if (!p) return;
  engine::DOMoveY(p->transform(), PlaneHeight(index), time).SetEase(engine::Ease::Linear);
}

void ElevatorView::SetFloorView(int floor) {
  for (size_t i = 0; i < ladders.size(); ++i) {
    // Ladder index 0 belongs to floor 1, so floor 2 shows only ladders[1]; a number without a
    // ladder, such as 0, hides them all.
    if (engine::SceneObject* ladder = ladders[i].Get()) ladder->SetActive(floor == static_cast<int>(i) + 1);
  }
}

void ElevatorView::ChangeColor(bool isTrans) {
  const std::shared_ptr<engine::Material>& material = isTrans ? transparent : normal;
  // If the wanted material did not load, the ladders keep the one they have.
  if (!material) return;
  std::vector<engine::MeshRenderer*> renderers;
  for (const auto& ref : ladders) {
    engine::SceneObject* ladder = ref.Get();
    if (!ladder) continue;
    renderers.clear();
    ladder->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) r->SetSharedMaterial(material);
  }
}

void ElevatorView::ShowSmoke(int floor) {
  // Only these two floors have a smoke height; for 0 or 3 the smoke is left untouched.
  if (floor != 1 && floor != 2) return;
  engine::SceneObject* smoke = goSmoke.Get();
  if (!smoke) return;
  // An earlier call leaves the smoke active, so it is switched off first; otherwise
  // SetActive(true) below would change nothing.
  smoke->SetActive(false);
  // Placed at once rather than by a zero-length tween, so the burst replays at the top of the new ladder.
  glm::vec3 p = smoke->transform().position();
  p.y = floor == 1 ? 1.9f : 3.9f;
  smoke->transform().SetPosition(p);
  smoke->SetActive(true);
}
