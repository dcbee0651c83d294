// The game's component types, by the names templates use.
#include "game/GameComponents.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "game/core/CoDelegator.h"
#include "game/core/Launch.h"

void RegisterGameComponents() {
  engine::RegisterComponent<Launch>("Launch");
  engine::RegisterComponent<CoDelegator>("CoDelegator");
}
