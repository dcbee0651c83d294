// A trigger on the elevator: the firefighter walking into it is taken onto the platform.
#pragma once

#include "engine/core/Component.h"

class ElevatorProxy : public engine::Component {
 public:
  static void Register();

  void OnTriggerEnter(engine::Collider& other) override;
};
