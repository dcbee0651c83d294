// A station zone on the ground area.
#include "game/gameplay/CheckAreaProxy.h"

#include "engine/core/ComponentTypeBuilder.h"

void CheckAreaProxy::Register() {
  engine::RegisterComponent<CheckAreaProxy>("CheckAreaProxy")
      .Enum("areaType", &CheckAreaProxy::type,
            {{"FireEngine", AreaType::FireEngine},
             {"Ambulance", AreaType::Ambulance},
             {"Elevator", AreaType::Elevator},
             {"WateringCar", AreaType::WateringCar}});
}
