// The goal pointer's choice, situation by situation, on a plain picture of a level like the first one:
// two fires on floor 1, one on floor 2, the pads in front of the building.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/gameplay/GoalPicker.h"

namespace {

// Feeds hand-made situations to the goal picker and compares the goal it returns, with no scene,
// frames or save involved. Level() supplies a plain starting situation, a case's function changes
// the few fields that matter, and Pick() turns the result into a kind, a place to head for, a
// gesture with its swipe, and a quiet flag. The loop at the end checks these for each row of the
// table, so a new situation needs only a new row.
constexpr glm::vec3 kFire1L{-3.2f, 0.4f, -16.5f}, kFire1R{3.2f, 0.4f, -16.5f}, kFire2{-3.2f, 3.8f, -16.5f};
constexpr glm::vec3 kSafe{-2.0f, 0.0f, -5.0f}, kRefill{3.0f, 0.0f, -5.0f};

// The baseline puts him on the ground in front of the building, with no station affordable, so the
// fires decide the goal until a case changes something.
GoalSituation Level() {
  GoalSituation s;
  s.at = {0.0f, 0.0f, -8.0f};
  // Cases refer to fires by position in this list: spraying = 0 means the left fire on floor 1. A
  // case that replaces the list also changes what an index means.
  s.fires = {kFire1L, kFire1R, kFire2};
  s.safePad = kSafe;
  s.refillPad = kRefill;
  // The order matters, since cases reach the elevator as stations[1] and the watering car as
  // stations[2]. The fire engine's station shares its spot with the refill pad.
  s.stations = {{AreaType::FireEngine, kRefill, false, false},
                {AreaType::Elevator, {0.0f, 0.0f, -12.5f}, false, false},
                {AreaType::WateringCar, {-3.0f, 0.0f, -11.0f}, false, false}};
  return s;
}

// Sets state, floor and position together so they agree. Any floor other than 1 gets the height of
// floor 2, so a third floor would need its own height here.
void Inside(GoalSituation& s, int32_t floor, float x) {
  s.state = PlayerState::Building;
  s.floor = floor;
  s.at = {x, floor == 1 ? 0.4f : 3.8f, -16.5f};
}

struct Case {
  const char* what;
  // Edits a fresh copy of the Level() situation, so it states only the differences.
  std::function<void(GoalSituation&)> set;
  GoalKind kind;
  glm::vec3 way;  // where the pointer heads for
  // The defaults from here on describe a pointer that is shown without a gesture, so most rows can
  // stop at the place.
  Gesture gesture = Gesture::None;
  // In screen directions: +y is a swipe up and +x a swipe to the right.
  glm::vec2 swipe{0.0f};
  bool quiet = false;
};

TEST(GoalPicker, PointsAtTheNextThingToDoInEachSituationOfALevel) {
  // The left fire's x and depth, but at ground height, because from outside he is led along the
  // ground and not to the fire's own 0.4.
  const glm::vec3 entryL{-3.2f, 0.0f, -16.5f};
  // The elevator column is at x = 0; the three points differ only in height: 0.4 for floor 1, 3.8
  // for floor 2 and 0 for the ground.
  const glm::vec3 column1{0.0f, 0.4f, -16.5f}, column2{0.0f, 3.8f, -16.5f}, liftFoot{0.0f, 0.0f, -16.5f};
  // In the first row both floor 1 fires are equally far from x = 0, and the left one, first in the
  // list, is expected. With furniture at x = -3.0 the way goes to -3.75, which is 0.55 from the
  // fire's x, while the mirrored spot at -2.25 would be 0.95 away. With an empty tank at x = -1.0
  // the step aside goes to -1.95, the near side, although the refill pad is at x = 3.
  const Case cases[] = {
      {"a fresh start: the nearest fire he can reach, straight in toward it", [](GoalSituation&) {}, GoalKind::Fire,
       entryL},
      {"furniture in that line: in beside it, on the side nearer the fire",
       [](GoalSituation& s) { s.furniture = {{-3.0f, -13.4f, 0.25f, 0.25f}}; }, GoalKind::Fire, {-3.75f, 0.0f, -16.5f}},
      {"at the building front the swipe up takes him in",
       [](GoalSituation& s) { s.at = {-3.0f, 0.0f, -13.9f}; }, GoalKind::Fire, entryL, Gesture::GoIn,
       {0.0f, 1.0f}},
      {"walking that way already: out of the way",
       [](GoalSituation& s) { s.heading = glm::normalize(glm::vec3(-3.2f, 0.0f, -8.5f)); },
       GoalKind::Fire, entryL, Gesture::None, {}, true},
      {"walking away from it: shown", [](GoalSituation& s) { s.heading = {0.0f, 0.0f, 1.0f}; }, GoalKind::Fire, entryL},
      {"inside, the nearest fire on his floor", [](GoalSituation& s) { Inside(s, 1, 2.0f); }, GoalKind::Fire, kFire1R},
      {"spraying the fire it would point at: out of the way",
       [](GoalSituation& s) { Inside(s, 1, -3.0f); s.spraying = 0; }, GoalKind::Fire, kFire1L, Gesture::None, {}, true},
      {"the tank empty inside: out to the refill pad, where a swipe down leaves",
       [](GoalSituation& s) { Inside(s, 1, -3.0f); s.spraying = 0; s.water = 0.0f; }, GoalKind::Refill, kRefill,
       Gesture::Leave, {0.0f, -1.0f}},
      {"the tank empty where a swipe down stays inside: a step aside first",
       [](GoalSituation& s) { Inside(s, 1, -1.0f); s.water = 0.0f; }, GoalKind::Refill, {-1.95f, 0.4f, -16.5f}},
      {"refilling at the pad: out of the way",
       [](GoalSituation& s) { s.at = kRefill; s.water = 0.0f; s.refilling = true; }, GoalKind::Refill, kRefill,
       Gesture::None, {}, true},
      {"one follower and a fire left on the floor: the fire",
       [](GoalSituation& s) { Inside(s, 1, -3.0f); s.fires = {kFire1R, kFire2}; s.followers = 1; }, GoalKind::Fire, kFire1R},
      {"the line full: home to the SAFE pad", [](GoalSituation& s) { Inside(s, 1, 3.0f); s.followers = 3; },
       GoalKind::Safe, kSafe, Gesture::Leave, {0.0f, -1.0f}},
      {"people following on the ground: the SAFE pad", [](GoalSituation& s) { s.followers = 1; }, GoalKind::Safe, kSafe},
      {"an opened room with people left inside",
       [](GoalSituation& s) { Inside(s, 1, -1.0f); s.fires = {kFire2}; s.rooms = {{3.2f, 0.4f, -17.5f}}; },
       GoalKind::Room, {3.2f, 0.4f, -17.5f}},
      {"only the floor the elevator cannot reach is left, the elevator is paid for: its station",
       [](GoalSituation& s) { s.fires = {kFire2}; s.stations[1].affordable = true; }, GoalKind::Station, {0.0f, 0.0f, -12.5f}},
      {"only that floor is left and the gold is short: nothing to point at",
       [](GoalSituation& s) { s.fires = {kFire2}; }, GoalKind::None, {}},
      {"the elevator reaches the floor: to the platform's foot",
       [](GoalSituation& s) { s.fires = {kFire2}; s.maxFloor = 2; }, GoalKind::Elevator, liftFoot},
      {"at the platform's foot the swipe up takes him on",
       [](GoalSituation& s) { s.fires = {kFire2}; s.maxFloor = 2; s.at = {0.3f, 0.0f, -14.2f}; }, GoalKind::Elevator,
       liftFoot, Gesture::GoIn, {0.0f, 1.0f}},
      {"on the platform below the fire's floor: ride up",
       [](GoalSituation& s) {
         // The platform is at 0.4 and the fire at 3.8, so the ride up has to come before any
         // sideways step, even though the fire is also 3.2 to the side.
         s.fires = {kFire2}; s.maxFloor = 2; s.state = PlayerState::Elevator; s.at = {0.0f, 0.4f, -16.5f};
       },
       GoalKind::Fire, kFire2, Gesture::Ride, {0.0f, 1.0f}},
      {"on the platform at the fire's floor: step off toward it (screen right is world -x)",
       [](GoalSituation& s) {
         // Written out by hand because Inside() would set the state to Building; floor and height
         // must be changed together to describe a platform that has arrived.
         s.fires = {kFire2}; s.maxFloor = 2; s.state = PlayerState::Elevator; s.floor = 2; s.at = {0.0f, 3.8f, -16.5f};
       },
       GoalKind::Fire, kFire2, Gesture::StepOff, {1.0f, 0.0f}},
      {"riding: out of the way",
       [](GoalSituation& s) { s.fires = {kFire2}; s.maxFloor = 2; s.state = PlayerState::Elevator; s.busy = true; },
       GoalKind::Fire, kFire2, Gesture::None, {}, true},
      {"floor 2 with the line full, away from the column: walk to it",
       [](GoalSituation& s) { s.maxFloor = 2; Inside(s, 2, -3.0f); s.followers = 3; }, GoalKind::Elevator, column2},
      {"floor 2 with the line full, in the column: a swipe down leaves the floor",
       [](GoalSituation& s) { s.maxFloor = 2; Inside(s, 2, 0.5f); s.followers = 3; }, GoalKind::Elevator, column2,
       Gesture::Leave, {0.0f, -1.0f}},
      {"floor 1 with only floor 2 left: to the column, where the swipe up boards",
       [](GoalSituation& s) { s.maxFloor = 2; s.fires = {kFire2}; Inside(s, 1, 0.2f); }, GoalKind::Elevator, column1,
       Gesture::GoIn, {0.0f, 1.0f}},
      {"on the ground with empty hands, an upgrade he can pay for comes first",
       [](GoalSituation& s) { s.stations[2].affordable = true; }, GoalKind::Station, {-3.0f, 0.0f, -11.0f}},
      {"turned down, it is not pointed at again",
       [](GoalSituation& s) { s.stations[2].affordable = true; s.stations[2].declined = true; }, GoalKind::Fire, entryL},
      {"an elevator upgrade with no floor waiting for it is not pointed at",
       [](GoalSituation& s) { s.maxFloor = 2; s.stations[1].affordable = true; }, GoalKind::Fire, entryL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each row, so one row's edits can't reach the next.
    GoalSituation s = Level();
    c.set(s);
    const Goal g = GoalPicker::Pick(s);
    // Comparing names makes a failure print readable words.
    EXPECT_EQ(EnumName(g.kind), EnumName(c.kind));
    // With no goal there is no place to compare; gesture, swipe and quiet are still checked below
    // and must have their defaults.
    if (c.kind != GoalKind::None) {
      EXPECT_NEAR(glm::distance(g.way, c.way), 0.0f, 1e-4f) << g.way.x << ", " << g.way.y << ", " << g.way.z;
    }
    EXPECT_EQ(EnumName(g.gesture), EnumName(c.gesture));
    // Compared exactly, unlike the place, so the picker has to return whole unit directions such
    // as (0, -1) and not a nearly vertical one.
    EXPECT_EQ(g.swipe, c.swipe);
    EXPECT_EQ(g.quiet, c.quiet);
  }
}

}  // namespace
