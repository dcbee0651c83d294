// The gameplay component types, by the names level and environment templates use.
#include "game/gameplay/GameplayComponents.h"

#include "game/gameplay/CheckAreaProxy.h"
#include "game/gameplay/DoorView.h"
#include "game/gameplay/ElevatorProxy.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerView.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/Target.h"
#include "game/gameplay/WaterProxy.h"

// Ties component types to the names templates use for them, so it must run before
// LevelMgr::InitData builds the environment and first level.
void RegisterGameplayComponents() {
  Target::Register();
  Human::Register();
  // Registers just the two progress values as fields; Awake looks up flames and steam by child
  // path.
  FireProxy::Register();
  WaterProxy::Register();
  Reward::Register();
  CheckAreaProxy::Register();
  PlayerView::Register();
  ElevatorView::Register();
  ElevatorProxy::Register();
  DoorView::Register();
}
