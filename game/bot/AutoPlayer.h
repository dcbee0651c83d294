// The autoplay bot: plays the game through touches only, as a player would. It reads where the
// firefighter, fires, rooms, zones and buttons are from the scene, decides what to do next and moves a
// finger on the screen; it never calls into the game to act.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include <glm/glm.hpp>

class TouchFeed;
class Target;
class BaseDataInfo;
enum class AreaType : int32_t;

class AutoPlayer {
 public:
  // BRIGADE_BOT_TRACE in the environment: a line of what the bot sees and does twice a second.
  explicit AutoPlayer(TouchFeed& feed);

  // Called before every frame: looks at the game and queues the touches for that frame.
  void BeforeFrame();

  // Called once when a level is won, with the won level's number and its simulated seconds.
  std::function<void(int32_t level, double seconds)> onWin;
  // Called just before the bot presses a buy button: the upgrade's kind (car, elevator, equip,
  // container, people as 0..4) and its price.
  std::function<void(int32_t kind, int32_t cost)> onBuying;
  // Seconds without progress before the bot says what it was trying (and tries something else).
  float stuckSeconds = 30.0f;

  double clock() const { return clock_; }
  // The elevator's upgrade level on the last frame of the level just won (winning takes it back to
  // none for the next level, before the bot sees the win).
  int32_t elevatorAtWin() const { return elevatorAtWin_; }

 private:
  enum class Finger { Up, Held };

  // Touch primitives.
  void Hold(glm::vec2 by);  // finger down at the centre (if not yet), then dragged to centre + by
  void Lift();
  void Swipe(glm::vec2 by);  // a quick stroke, three frames long
  void Tap(glm::vec2 at);
  bool busyWithGesture() const { return gestureFrames_ > 0; }

  // Decisions.
  void Decide();
  void OnGround();
  void OnElevator();
  void InBuilding();
  void WalkOnGround(glm::vec3 to);
  // The next point on the way to `to` that can be walked at in a straight line.
  glm::vec3 Waypoint(glm::vec3 to) const;
  void WalkInCorridor(float x, const Target* toward = nullptr);
  bool WalkBlocked();
  bool BuyAt(AreaType zone, BaseDataInfo* info);
  Target* NextRoom() const;
  bool WantsRefill() const;
  BaseDataInfo* WantedUpgrade(AreaType& zone) const;
  bool AtZone(AreaType type, glm::vec3& where) const;
  void Trying(const std::string& what) { trying_ = what; }
  void CheckProgress();

  static int32_t FloorOf(float y);

  // Where the street furniture in front of the building leaves a way through.
  struct FrontStrip {
    float frontZ = -11.1f;  // beyond this (toward the building) is the strip
    float openZ = -10.6f;   // where the elevator's line meets the open ground
    float laneZ = -14.1f;   // the lane along the building front, behind the furniture
  };
  static FrontStrip ReadFrontStrip();
  void SeeStreet();  // reads the strip once the scene is there

  TouchFeed& feed_;
  Finger finger_ = Finger::Up;
  glm::vec2 fingerAt_{0.0f};
  int gestureFrames_ = 0;  // frames left of a swipe or tap in flight
  glm::vec2 gestureEnd_{0.0f};
  int waitFrames_ = 0;  // frames to let pass without deciding (an animation settling)
  double clock_ = 0.0;
  double levelStart_ = 0.0;
  int32_t level_ = 0;
  int32_t elevatorInPlay_ = 0;  // the elevator's level while level_ is played
  int32_t elevatorAtWin_ = 0;
  std::string trying_;
  int64_t progressMark_ = -1;
  double progressAt_ = 0.0;
  int stuckCount_ = 0;
  bool leaving_ = false;  // heading back to the ground with followers or for water
  double tapCooldownUntil_ = 0.0;
  bool trace_ = false;
  double rewardTapAt_ = 0.0;
  std::set<int32_t> corridorBlocked_;  // ground-floor rooms of this level behind debris
  glm::vec3 walkCheckPos_{0.0f};
  double walkCheckAt_ = 0.0;
  double detourUntil_ = 0.0;
  float detourSign_ = 1.0f;
  FrontStrip strip_;
  bool streetSeen_ = false;
};
