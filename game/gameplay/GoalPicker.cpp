// The choice of the next goal and of the way to it, from a picture of the level.
#include "game/gameplay/GoalPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/gameplay/PlayerMgr.h"

namespace {

constexpr float kOnTheWay = 0.8f;   // a walk this close to the way's direction (cosine) is on it
constexpr float kStepAside = 0.3f;  // past the ends of floor 1's stay-inside stretch
constexpr float kBody = 0.5f;       // the firefighter's half width, and a little room
constexpr float kInside = 2.0f;     // the way in points this far past the building front: through it, not at it

struct Task {
  GoalKind kind = GoalKind::None;
  int32_t index = -1;
  glm::vec3 at{0.0f};
  int32_t floor = 0;  // 0 is the ground
};

// The nearest thing to do in the building: the floor he is on first, then the lowest, then the nearest.
Task NearestTask(const GoalSituation& s, int32_t here, bool& upperWaits) {
  Task best;
  float bestScore = std::numeric_limits<float>::max();
  upperWaits = false;
  const auto consider = [&](GoalKind kind, const std::vector<glm::vec3>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      const int32_t floor = GoalPicker::FloorOf(list[i].y);
      if (floor > s.maxFloor) {
        upperWaits = true;
        continue;  // the elevator does not go there: nothing to point at
      }
      const float score = (floor == here ? 0.0f : 100.0f * static_cast<float>(floor)) + std::abs(list[i].x - s.at.x);
      if (score < bestScore) {
        bestScore = score;
        best = {kind, static_cast<int32_t>(i), list[i], floor};
      }
    }
  };
  consider(GoalKind::Fire, s.fires);
  consider(GoalKind::Room, s.rooms);
  return best;
}

// The nearest station with an upgrade for sale: the elevator's when `lift` (a floor waits for it), the
// others' when `others` and he has not turned them down.
int32_t NearestStation(const GoalSituation& s, bool lift, bool others) {
  int32_t best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < s.stations.size(); ++i) {
    const GoalSituation::Station& station = s.stations[i];
    const bool elevator = station.type == AreaType::Elevator;
    if (!station.affordable || (elevator ? !lift : (!others || station.declined))) continue;
    const float d = glm::distance(glm::vec2(station.at.x, station.at.z), glm::vec2(s.at.x, s.at.z));
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int32_t>(i);
    }
  }
  return best;
}

// Where to walk in toward a target at x on floor 1: x itself, or just beside the furniture in that line.
float EntryX(const GoalSituation& s, float x) {
  for (const glm::vec4& box : s.furniture) {
    if (std::abs(x - box.x) >= box.z + kBody) continue;
    const float right = box.x + box.z + kBody, left = box.x - box.z - kBody;
    x = std::abs(right - x) < std::abs(left - x) ? right : left;
  }
  return x;
}

// From where he stands to the target on `floor` (0 the ground): where to head for and with what swipe.
void Route(const GoalSituation& s, int32_t floor, Goal& g) {
  g.way = g.target;
  const bool inColumn = std::abs(s.at.x) <= PlayerMgr::kColumnHalfWidth;
  switch (s.state) {
    case PlayerState::Square: {
      if (floor == 0) return;
      const bool atFront = s.at.z < PlayerMgr::kBuildingFrontZ + GoalPicker::kFrontReach;
      if (floor >= 2) {
        // Up the building: onto the platform, in from its foot.
        g.kind = GoalKind::Elevator;
        g.way = {0.0f, 0.0f, PlayerMgr::kBuildingFrontZ - kInside};
        if (atFront && inColumn) g.gesture = Gesture::GoIn;
        return;
      }
      // Floor 1: straight in toward the target, beside whatever furniture stands in that line.
      g.way = {EntryX(s, g.target.x), 0.0f, PlayerMgr::kBuildingFrontZ - kInside};
      if (atFront) g.gesture = Gesture::GoIn;
      return;
    }
    case PlayerState::Elevator:
      // A ride to the floor, then a step off toward the target; the ground is a ride down and out.
      g.gesture = floor == s.floor ? Gesture::StepOff : Gesture::Ride;
      return;
    case PlayerState::Building:
      if (floor == s.floor) return;
      if (s.floor == 1 && floor == 0) {
        // Out of the building, where a swipe down takes him out.
        if (s.at.x < PlayerMgr::kStayInsideMinX || s.at.x > PlayerMgr::kStayInsideMaxX) {
          g.gesture = Gesture::Leave;
        } else {
          const bool left = s.at.x - PlayerMgr::kStayInsideMinX < PlayerMgr::kStayInsideMaxX - s.at.x;
          g.way = {left ? PlayerMgr::kStayInsideMinX - kStepAside : PlayerMgr::kStayInsideMaxX + kStepAside, s.at.y, s.at.z};
        }
        return;
      }
      // Another floor: to the column, then onto the platform (up from floor 1, down from above).
      g.kind = GoalKind::Elevator;
      g.way = {0.0f, s.at.y, s.at.z};
      if (inColumn) g.gesture = s.floor == 1 ? Gesture::GoIn : Gesture::Leave;
      return;
  }
}

bool OnTheWay(const GoalSituation& s, const Goal& g) {
  if (s.state == PlayerState::Elevator || glm::length(s.heading) < 0.5f) return false;
  glm::vec3 to = g.way - s.at;
  to.y = 0.0f;
  if (s.state == PlayerState::Building) to.z = 0.0f;  // along the corridor
  const float length = glm::length(to);
  return length > 1e-3f && glm::dot(to / length, glm::normalize(glm::vec3(s.heading.x, 0.0f, s.heading.z))) > kOnTheWay;
}

}  // namespace

int32_t GoalPicker::FloorOf(float y) { return y < 2.0f ? 1 : (y < 5.5f ? 2 : 3); }

Goal GoalPicker::Pick(const GoalSituation& s) {
  const int32_t here = s.state == PlayerState::Square ? 0 : s.floor;
  bool upperWaits = false;
  const Task task = NearestTask(s, here, upperWaits);
  const bool empty = s.water <= kEmpty;

  Goal g;
  int32_t floor = 0;
  const auto station = [&](int32_t i) {
    g.kind = GoalKind::Station;
    g.index = i;
    g.target = s.stations[static_cast<size_t>(i)].at;
  };
  if (s.followers > 0 && (s.followers >= s.maxFollowers || task.kind == GoalKind::None || task.floor != here)) {
    // The line goes home once it is full or nothing more is to be had on this floor.
    g.kind = GoalKind::Safe;
    g.target = s.safePad;
  } else if (empty && !s.fires.empty() && task.kind != GoalKind::Room) {
    g.kind = GoalKind::Refill;
    g.target = s.refillPad;
  } else if (const int32_t lift = task.kind == GoalKind::None ? NearestStation(s, upperWaits, false) : -1; lift >= 0) {
    station(lift);  // the floor that waits, bought first, wherever he is
  } else if (const int32_t i = here == 0 && s.followers == 0 ? NearestStation(s, false, true) : -1; i >= 0) {
    // On the ground with empty hands, an upgrade he can pay for comes first, until he turns it down.
    station(i);
  } else if (task.kind != GoalKind::None) {
    g.kind = task.kind;
    g.index = task.index;
    g.target = task.at;
    floor = task.floor;
  } else {
    return g;
  }
  Route(s, floor, g);
  switch (g.gesture) {
    case Gesture::GoIn: g.swipe = {0.0f, 1.0f}; break;
    case Gesture::Ride: g.swipe = {0.0f, floor > s.floor ? 1.0f : -1.0f}; break;
    case Gesture::StepOff: g.swipe = {g.target.x < s.at.x ? 1.0f : -1.0f, 0.0f}; break;  // screen right is world -x
    case Gesture::Leave: g.swipe = {0.0f, -1.0f}; break;
    case Gesture::Walk:
    case Gesture::None: break;
  }

  const bool spraying = g.kind == GoalKind::Fire && s.spraying == g.index && !empty;
  const bool refilling = g.kind == GoalKind::Refill && s.refilling;
  g.quiet = s.busy || spraying || refilling || OnTheWay(s, g);
  if (s.busy) {
    g.gesture = Gesture::None;
    g.swipe = glm::vec2(0.0f);
  }
  return g;
}
