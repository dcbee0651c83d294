// The crackle loop, from the level's fires still burning.
#include "game/gameplay/FireCrackle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/LevelMgr.h"

float FireCrackle::Volume(float distance) {
  const float t = (distance - kNear) / (kReach - kNear);
  const float v = 1.0f - std::clamp(t, 0.0f, 1.0f);
  return v * v;  // falls off faster near the edge of earshot, the way a fire's roar does
}

void FireCrackle::Update(const glm::vec3& at) {
  float nearest = std::numeric_limits<float>::max();
  for (auto& fire : LevelMgr::Instance().fireList) {
    if (!fire || fire->isComplete || !fire->gameObject().activeInHierarchy()) continue;
    const glm::vec3 where = fire->transform().position();
    if (std::abs(where.y - at.y) > kFloorApart) continue;
    nearest = std::min(nearest, glm::distance(at, where));
  }
  const float volume = Volume(nearest);
  SoundMgr::Loop(SoundNames::Crackle, volume > 0.0f, volume);
}

void FireCrackle::Stop() { SoundMgr::Loop(SoundNames::Crackle, false); }
