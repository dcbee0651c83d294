// The gesture hints: a hand that steers the stick's knob around its ring until the player has walked
// once, then, each the first time it is needed, a hand that swipes along an arrow (in, ride, step off, leave).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "game/gameplay/Gesture.h"
#include "game/gameplay/PlayerState.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

// Each gesture is remembered in the save once done, so its hint shows only until then, on any later start too.
class MoveHint {
 public:
  // A drag this far from where the finger went down (canvas units) counts as walking.
  static constexpr float kWalkDistance = 40.0f;
  // How far the knob goes from the ring's centre (canvas units): the stick's reach at the hint ring's size.
  static constexpr float kKnobTravel = 80.0f;
  // How far the hand travels along the arrow of a swipe (canvas units), and how long one stroke takes.
  static constexpr float kSwipeTravel = 150.0f;
  static constexpr float kSwipeTime = 1.1f;
  // A swipe's stroke runs this far above the drag hint's hand (canvas units), along the arrow, clear of the words.
  static constexpr float kSwipeRise = 170.0f;
  // Room left and right of the words inside their pill (canvas units).
  static constexpr float kLabelPadding = 90.0f;

  // `knob` (a child of the ring, may be null) follows the hand's fingertip as far as the ring lets it;
  // `arrow` and `label` (may be null) carry a swipe's direction and its words.
  void Bind(engine::SceneObject* hint, engine::Transform* hand, engine::Transform* knob = nullptr,
            engine::Transform* arrow = nullptr, engine::Text* label = nullptr);
  // Shows the hint play asks for (the drag until the player has walked), unless done before.
  void Refresh();
  // Out of the way for now (a panel is open); Refresh brings it back.
  void Hide();
  // The finger is `fromPress` pixels away from where it went down.
  void OnDrag(glm::vec2 fromPress);
  // The swipe that takes the player's next step from where he stands (None: a walk, or nothing), and
  // its direction on screen (y up).
  void Ask(Gesture gesture, glm::vec2 direction);
  // Where the firefighter is and on which floor: a change is the gesture that made it, learned for good.
  void Watch(PlayerState state, int32_t floor);
  // Moves the hand along its drag loop or its swipe.
  void Animate(float unscaledTime);
  bool shown() const;
  // The gesture shown; None when hidden.
  Gesture showing() const;
  static bool HasWalked();
  static bool Learned(Gesture gesture);
  static void Learn(Gesture gesture);
  // The words under a gesture's hand.
  static const char* Words(Gesture gesture);

 private:
  void Apply();

  engine::SceneObject* hint_ = nullptr;
  engine::Transform* hand_ = nullptr;
  engine::Transform* knob_ = nullptr;
  engine::Transform* arrow_ = nullptr;
  engine::Text* label_ = nullptr;
  glm::vec3 handRest_{0.0f};
  bool restTaken_ = false;
  bool hidden_ = false;
  Gesture asked_ = Gesture::None;
  glm::vec2 direction_{0.0f, 1.0f};
  Gesture shown_ = Gesture::None;
  uint32_t chimed_ = 0;  // the gestures whose hint has sounded
  float strokeStart_ = -1.0f;
  bool watching_ = false;
  PlayerState lastState_ = PlayerState::Square;
  int32_t lastFloor_ = 1;
};
