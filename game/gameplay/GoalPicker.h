// The next thing a player has to do, chosen from a plain picture of the level (no scene needed): the fire
// to put out, the room to empty, the pad to go to, the elevator to ride, the station with an upgrade he
// can pay for; and from where he stands, the place to head for and the swipe that makes the next step.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/EnumNames.h"
#include "game/gameplay/AreaType.h"
#include "game/gameplay/Gesture.h"
#include "game/gameplay/PlayerState.h"

enum class GoalKind : int32_t {
  None = 0,      // nothing to do now (the last people are being counted, or gold is being saved)
  Fire = 1,      // a burning fire on a floor he can reach
  Room = 2,      // an opened room with people still inside
  Safe = 3,      // the ambulance's pad, while people follow
  Refill = 4,    // the fire engine's pad, with the tank empty
  Elevator = 5,  // the platform, to ride to the floor where the next thing waits
  Station = 6,   // a station with an upgrade he can pay for
};

template <>
struct EnumTraits<GoalKind> {
  static constexpr std::string_view typeName = "GoalKind";
  static constexpr std::array<EnumEntry<GoalKind>, 7> entries{{
      {GoalKind::None, "None"},
      {GoalKind::Fire, "Fire"},
      {GoalKind::Room, "Room"},
      {GoalKind::Safe, "Safe"},
      {GoalKind::Refill, "Refill"},
      {GoalKind::Elevator, "Elevator"},
      {GoalKind::Station, "Station"},
  }};
};

// The level as the guide sees it: world positions, counts and flags, nothing else.
struct GoalSituation {
  struct Station {
    AreaType type = AreaType::FireEngine;
    glm::vec3 at{0.0f};       // its pad on the ground
    bool affordable = false;  // an upgrade there is for sale and paid for by the gold in hand
    bool declined = false;    // he stood on the pad since and bought nothing: not pointed at again
  };
  PlayerState state = PlayerState::Square;
  int32_t floor = 1;          // the floor he is on, or stops at on the platform
  glm::vec3 at{0.0f};
  glm::vec3 heading{0.0f};    // where he is walking (world, unit or zero when standing)
  bool busy = false;          // a scripted move runs (walking in, riding, kicking a door)
  float water = 10.0f;
  bool refilling = false;     // standing at the fire engine with the tank filling
  int32_t followers = 0;
  int32_t maxFollowers = 3;
  int32_t maxFloor = 1;       // the highest floor the elevator reaches
  int32_t spraying = -1;      // index into fires of the fire the hose is on
  std::vector<glm::vec3> fires;  // burning fires
  std::vector<glm::vec3> rooms;  // opened rooms with people still inside
  // The street furniture in front of the building, as boxes on the ground: centre x, z and half sizes.
  std::vector<glm::vec4> furniture;
  glm::vec3 safePad{0.0f};
  glm::vec3 refillPad{0.0f};
  std::vector<Station> stations;
};

struct Goal {
  GoalKind kind = GoalKind::None;
  int32_t index = -1;       // which fire, room or station
  glm::vec3 target{0.0f};   // the thing itself
  glm::vec3 way{0.0f};      // where to head for from here: the target, or the next place on the way to it
  Gesture gesture = Gesture::None;  // the swipe that takes the next step from where he stands
  glm::vec2 swipe{0.0f};     // that swipe's direction on screen (y up)
  bool quiet = false;       // he is already doing it: the pointer keeps out of the way
};

class GoalPicker {
 public:
  // Below this the tank counts as empty.
  static constexpr float kEmpty = 0.05f;
  // This near the building front (world z) a thumb's swipe up (a quarter second of walking) takes him in.
  static constexpr float kFrontReach = 1.0f;

  static Goal Pick(const GoalSituation& s);
  // 1, 2 or 3 for a height in the building.
  static int32_t FloorOf(float y);
};
