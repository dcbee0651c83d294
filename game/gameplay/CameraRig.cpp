// The rig's sideways offset from the player object: none while riding along, the way back to the
// anchor while holding.
#include "game/gameplay/CameraRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void CameraRig::HoldTo(float to, float time) {
  swing_.Kill();
  if (time <= 0.0f) {
    hold = to;
  } else {
    swing_ = engine::Tween::Float(&gameObject(), hold, to, time, [this](float v) { hold = v; });
  }
  LateUpdate();
}

void CameraRig::LateUpdate() {
  engine::Transform& t = transform();
  const engine::Transform* player = t.parent();
  glm::vec3 p = t.localPosition();
  p.x = player ? hold * (anchorX - player->position().x) : 0.0f;
  t.SetLocalPosition(p);
}
