// A station zone on the ground area: the station's upgrade offer while the firefighter stands in it,
// the refill at the fire engine and the hand-over of the followers at the ambulance.
#include "game/gameplay/CheckAreaProxy.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/EnumNames.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"

void CheckAreaProxy::Register() {
  engine::RegisterComponent<CheckAreaProxy>("CheckAreaProxy")
      .Enum("areaType", &CheckAreaProxy::type, EnumNamePairs<AreaType>());
}

void CheckAreaProxy::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  MainWindowHooks::ShowLevelUpButton(type);
  if (type == AreaType::FireEngine) PlayerMgr::Instance().ChangeAddWaterState(true);
  if (type == AreaType::Ambulance) PlayerMgr::Instance().OnSaveComplete(transform().position());
}

void CheckAreaProxy::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  MainWindowHooks::CloseLevelUpButton();
  if (type == AreaType::FireEngine) PlayerMgr::Instance().ChangeAddWaterState(false);
}
