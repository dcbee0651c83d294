// A station zone on the ground area: a trigger volume that knows which station it belongs to.
#pragma once

#include "engine/core/Component.h"
#include "game/gameplay/AreaType.h"

class CheckAreaProxy : public engine::Component {
 public:
  // Authored as "areaType": "type" names the component itself in a template.
  AreaType type = AreaType::FireEngine;

  static void Register();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
