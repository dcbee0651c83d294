// The elevator trigger.
#include "game/gameplay/ElevatorProxy.h"

#include "engine/core/ComponentTypeBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/PlayerMgr.h"

// Reacts only to a collider tagged Player: PlayerMgr first gets this trigger's world position to
// move to, then the change to the Elevator state.
void ElevatorProxy::Register() { engine::RegisterComponent<ElevatorProxy>("ElevatorProxy"); }

void ElevatorProxy::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  PlayerMgr& player = PlayerMgr::Instance();
  player.MoveToElevator(transform().position());
  player.ChangeState(PlayerState::Elevator, 0.3f);
}
