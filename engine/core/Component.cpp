// Component enable state and destruction.
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// Changes a component's enabled and destroy flags at once and hands the consequences to World,
// which is told only about components that are live at that moment.
Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // With an inactive owner or before Awake, only the flag is stored.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_ || destroyPending_) return;
  if (on) {
    World::Get().EnableComponent(*this);
  } else {
    World::Get().DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  // Set before queueing, so a second Destroy returns early and the component is queued once.
  component->destroyPending_ = true;
  World::Get().QueueDestroy(*component);
}

std::string Component::typeName() const {
  if (const auto* type = ComponentRegistry::FindByTypeId(typeid(*this))) return type->name;
  return typeid(*this).name();
}

}  // namespace engine
