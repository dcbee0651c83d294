// First-run drag hint.
#include "game/ui/MoveHint.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/ui/TouchJoystick.h"

void MoveHint::Bind(engine::SceneObject* hint, engine::Transform* hand, engine::Transform* knob) {
  hint_ = hint;
  hand_ = hand;
  knob_ = knob;
  if (hint_ != nullptr) hint_->SetActive(false);
}

bool MoveHint::HasWalked() { return LocalSave::GetBool(SaveKeys::GUIDE_MOVE, false); }

void MoveHint::Refresh() {
  if (hint_ == nullptr) return;
  const bool show = !HasWalked();
  if (show && !hint_->activeSelf()) SoundMgr::Play(SoundNames::Hint);
  hint_->SetActive(show);
}

void MoveHint::Hide() {
  if (hint_ != nullptr) hint_->SetActive(false);
}

bool MoveHint::shown() const { return hint_ != nullptr && hint_->activeSelf(); }

void MoveHint::OnDrag(glm::vec2 fromPress) {
  if (hint_ == nullptr || !hint_->activeSelf()) return;
  const float scale = hint_->transform().lossyScale().x;
  if (glm::length(fromPress) < kWalkDistance * (scale > 0.0f ? scale : 1.0f)) return;
  LocalSave::SetBool(SaveKeys::GUIDE_MOVE, true);
  hint_->SetActive(false);
}

void MoveHint::Animate(float unscaledTime) {
  if (hand_ == nullptr || hint_ == nullptr || !hint_->activeSelf()) return;
  // A slow figure of eight around the ring, the way a thumb steers.
  if (!restTaken_) {
    // Taken on the first frame shown, once the layout has placed the hand.
    handRest_ = hand_->localPosition();
    restTaken_ = true;
  }
  const float t = unscaledTime * 2.2f;
  const glm::vec3 swing{std::sin(t) * 120.0f, std::sin(2.0f * t) * 40.0f, 0.0f};
  hand_->SetLocalPosition(handRest_ + swing);
  // The knob under the fingertip, held inside the ring the way the stick is: it reads as the stick being
  // steered, and covers what lies under the ring's middle.
  engine::Transform* ring = knob_ != nullptr ? knob_->parent() : nullptr;
  if (ring == nullptr) return;
  const glm::vec3 centre = ring->position();
  const glm::vec2 offset =
      TouchJoystick::HeldInReach(glm::vec2(hand_->position() - centre), kKnobTravel * ring->lossyScale().x);
  knob_->SetPosition({centre.x + offset.x, centre.y + offset.y, knob_->position().z});
}
