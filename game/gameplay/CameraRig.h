// Carries the main camera on the player object: on the ground area it rides along with the firefighter;
// inside the building it holds over a fixed point, so the whole floor stays framed while they walk.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class CameraRig : public engine::Component {
 public:
  // The world x the view holds to inside.
  float anchorX = 0.0f;
  // 0 rides with the player, 1 holds at anchorX; in between while the camera swings from one to the other.
  float hold = 0.0f;

  // Eases `hold` to `to` over `time` seconds (at once for 0), replacing a swing under way.
  void HoldTo(float to, float time);
  // After the frame's moves and tweens, so the camera is where it is drawn from.
  void LateUpdate() override;

 private:
  engine::Tween swing_;
};
