// UI root.
#include "game/ui/UIRootTwoD.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/Util.h"

// Keeps a single live UI root and sorts windows under its four canvases. Awake claims the shared
// instance_ and resolves each canvas from a child path bound in Register; SortWindow depends on
// those pointers, so a window sorted before they are set keeps its current parent.
void UIRootTwoD::Awake() {
  UIRootTwoD* live = instance_.Get();
  // A root already waiting to be destroyed does not count as live, so its replacement can take
  // over instance_.
  if (live != nullptr && live != this && !live->gameObject().isDestroyPending()) {
    engine::Log::Info(" UIRoot2D Already Awaked !!! ");
    engine::SceneObject::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  normalCanvas = Util::GetChildControl<engine::Canvas>(&gameObject(), normalPath);
  modalCanvas = Util::GetChildControl<engine::Canvas>(&gameObject(), modalPath);
  tipCanvas = Util::GetChildControl<engine::Canvas>(&gameObject(), tipPath);
  systemCanvas = Util::GetChildControl<engine::Canvas>(&gameObject(), systemPath);
  engine::World::Get().KeepAlive(gameObject());
}

void UIRootTwoD::SortWindow(engine::Transform& winTransform, WindowType winType) {
  engine::Canvas* canvas = nullptr;
  switch (winType) {
    case WindowType::Normal: canvas = normalCanvas; break;
    case WindowType::Modal: canvas = modalCanvas; break;
    case WindowType::Tips: canvas = tipCanvas; break;
    case WindowType::System: canvas = systemCanvas; break;
    default: return;
  }
  if (canvas != nullptr) winTransform.SetParent(&canvas->transform(), false);
}

void UIRootTwoD::Register() {
  // The keys read like the canvas pointers but fill the path strings, which Awake turns into
  // pointers.
  engine::RegisterComponent<UIRootTwoD>("UIRootTwoD")
      .Field("normalCanvas", &UIRootTwoD::normalPath)
      .Field("modalCanvas", &UIRootTwoD::modalPath)
      .Field("tipCanvas", &UIRootTwoD::tipPath)
      .Field("systemCanvas", &UIRootTwoD::systemPath);
}
