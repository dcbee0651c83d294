// The gesture hints: the first drag, then each swipe the first time it is needed.
#include "game/ui/MoveHint.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/ui/TouchJoystick.h"

namespace {

const char* KeyOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::Walk: return SaveKeys::GUIDE_MOVE;
    case Gesture::GoIn: return SaveKeys::GUIDE_GO_IN;
    case Gesture::Ride: return SaveKeys::GUIDE_RIDE;
    case Gesture::StepOff: return SaveKeys::GUIDE_STEP_OFF;
    case Gesture::Leave: return SaveKeys::GUIDE_LEAVE;
    case Gesture::None: break;
  }
  return nullptr;
}

}  // namespace

void MoveHint::Bind(engine::SceneObject* hint, engine::Transform* hand, engine::Transform* knob, engine::Transform* arrow,
                    engine::Text* label) {
  hint_ = hint;
  hand_ = hand;
  knob_ = knob;
  arrow_ = arrow;
  label_ = label;
  if (hint_ != nullptr) hint_->SetActive(false);
}

bool MoveHint::HasWalked() { return Learned(Gesture::Walk); }

bool MoveHint::Learned(Gesture gesture) {
  const char* key = KeyOf(gesture);
  return key == nullptr || LocalSave::GetBool(key, false);
}

void MoveHint::Learn(Gesture gesture) {
  if (const char* key = KeyOf(gesture); key != nullptr && !LocalSave::GetBool(key, false)) LocalSave::SetBool(key, true);
}

const char* MoveHint::Words(Gesture gesture) {
  switch (gesture) {
    case Gesture::Walk: return "Drag to move";
    case Gesture::GoIn: return "Swipe up to go in";
    case Gesture::Ride: return "Swipe up or down to ride";
    case Gesture::StepOff: return "Swipe sideways to step off";
    case Gesture::Leave: return "Swipe down to leave";
    case Gesture::None: break;
  }
  return "";
}

void MoveHint::Refresh() {
  hidden_ = false;
  Apply();
}

void MoveHint::Hide() {
  hidden_ = true;
  Apply();
}


void MoveHint::Ask(Gesture gesture, glm::vec2 direction) {
  const bool turned = glm::length(direction) > 1e-3f && glm::distance(glm::normalize(direction), direction_) > 1e-3f;
  if (gesture == asked_ && !turned) return;
  asked_ = gesture;
  if (glm::length(direction) > 1e-3f) direction_ = glm::normalize(direction);
  if (turned) shown_ = Gesture::None;  // laid out again for the new direction
  Apply();
}

void MoveHint::Apply() {
  if (hint_ == nullptr) return;
  Gesture want = Gesture::None;
  if (!HasWalked()) {
    want = Gesture::Walk;
  } else if (asked_ != Gesture::None && asked_ != Gesture::Walk && !Learned(asked_)) {
    want = asked_;
  }
  if (hidden_) want = Gesture::None;
  hint_->SetActive(want != Gesture::None);
  if (want == shown_ || want == Gesture::None) {
    shown_ = want;
    return;
  }
  shown_ = want;
  // A chime the first time each hint comes up, not every time a panel lets it back.
  const uint32_t bit = 1u << static_cast<uint32_t>(want);
  if ((chimed_ & bit) == 0) {
    chimed_ |= bit;
    SoundMgr::Play(SoundNames::Hint);
  }
  const bool walk = want == Gesture::Walk;
  if (engine::Transform* ring = knob_ != nullptr ? knob_->parent() : nullptr) ring->gameObject().SetActive(walk);
  if (arrow_ != nullptr) {
    arrow_->gameObject().SetActive(!walk);
    // The arrow's sprite points up; turned to point the way to swipe.
    arrow_->SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(-direction_.x, direction_.y))});
  }
  if (label_ != nullptr) {
    label_->SetText(Words(want));
    // The pill around the words fits them, whichever gesture they teach.
    engine::Transform* pill = label_->transform().parent();
    if (auto* rect = pill != nullptr ? pill->gameObject().GetComponent<engine::UIRect>() : nullptr) {
      rect->SetSizeDelta({label_->preferredSize().x + kLabelPadding, rect->sizeDelta().y});
    }
  }
  strokeStart_ = -1.0f;
}

bool MoveHint::shown() const { return hint_ != nullptr && hint_->activeSelf(); }

Gesture MoveHint::showing() const { return shown() ? shown_ : Gesture::None; }

void MoveHint::OnDrag(glm::vec2 fromPress) {
  if (showing() != Gesture::Walk) return;
  const float scale = hint_->transform().lossyScale().x;
  if (glm::length(fromPress) < kWalkDistance * (scale > 0.0f ? scale : 1.0f)) return;
  Learn(Gesture::Walk);
  Apply();
}

void MoveHint::Watch(PlayerState state, int32_t floor) {
  if (!watching_) {
    watching_ = true;
  } else if (state != lastState_ || floor != lastFloor_) {
    // What the change was made with: the swipe up from the ground, a ride, the step off, or a swipe that
    // left a floor (onto the platform from floor 1 is the swipe up, as from the building front).
    if (lastState_ == PlayerState::Square) {
      Learn(Gesture::GoIn);
    } else if (lastState_ == PlayerState::Elevator) {
      Learn(state == PlayerState::Building ? Gesture::StepOff : Gesture::Ride);
    } else if (state != PlayerState::Building) {
      Learn(state == PlayerState::Elevator && asked_ == Gesture::GoIn ? Gesture::GoIn : Gesture::Leave);
    }
    Apply();
  }
  lastState_ = state;
  lastFloor_ = floor;
}

void MoveHint::Animate(float unscaledTime) {
  if (hand_ == nullptr || hint_ == nullptr || !hint_->activeSelf()) return;
  if (!restTaken_) {
    // Taken on the first frame shown, once the layout has placed the hand.
    handRest_ = hand_->localPosition();
    restTaken_ = true;
  }
  if (shown_ != Gesture::Walk) {
    // A stroke along the arrow from its tail to its tip, then a short rest, again and again.
    if (strokeStart_ < 0.0f) strokeStart_ = unscaledTime;
    const float k = std::fmod(unscaledTime - strokeStart_, kSwipeTime) / kSwipeTime;
    const float along = std::min(k / 0.7f, 1.0f);
    const float eased = 1.0f - (1.0f - along) * (1.0f - along);
    const glm::vec2 at = direction_ * kSwipeTravel * (eased * 2.0f - 1.0f);
    hand_->SetLocalPosition(handRest_ + glm::vec3(0.0f, kSwipeRise, 0.0f) + glm::vec3(at, 0.0f));
    return;
  }
  // A slow figure of eight around the ring, the way a thumb steers.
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
