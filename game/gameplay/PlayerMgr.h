// The firefighter: input, walking, the three places with their camera poses, the values that follow
// the upgrades, the scripted moves, water, followers and station zones. One class, one file per aspect:
// PlayerMgr.cpp (data, input, states, cameras, upgrades), PlayerMgr_Framing.cpp (the floor's framing
// inside), PlayerMgr_Moves.cpp, PlayerMgr_Water.cpp, PlayerMgr_Rescue.cpp, PlayerMgr_Zones.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Tween.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"
#include "game/gameplay/ForegroundCull.h"
#include "game/gameplay/Footsteps.h"
#include "game/gameplay/PlayerState.h"

namespace engine {
class Camera;
class Image;
class RigidBody;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class CameraRig;
class FireProxy;
class Human;
class PlayerView;
class Target;

class PlayerMgr : public Singleton<PlayerMgr> {
 public:
  // ---- Data -------------------------------------------------------------------------------
  glm::vec3 downPos{0.0f};  // screen pixels where the finger went down; z is 0
  glm::vec3 dragPos{0.0f};  // screen pixels of the finger now
  engine::Ref<engine::Transform> trCharacter;  // the visible figure: all turning happens on it
  engine::Ref<engine::Transform> trPlayer;     // the pooled "Player": all moving happens on it
  engine::Ref<engine::RigidBody> rig;
  bool isTouch = false;
  glm::vec3 offset{0.0f};  // dragPos - downPos, pixels
  float maxSpeed = 4.5f;   // walking speed, and the speed of every scripted walk
  PlayerState state = PlayerState::Square;
  engine::Ref<engine::Transform> trSquareCamera;    // camera pose on the ground area
  engine::Ref<engine::Transform> trBuildingCamera;  // camera pose on the elevator and inside
  engine::Ref<engine::Camera> camera;
  // The camera's carrier under the player object: rides along on the ground, holds over the floor inside.
  engine::Ref<CameraRig> cameraRig;
  int32_t curFloor = 1;
  // Busy while a scripted move runs: drags neither walk nor spray. Held by WhileBusy (PlayerMgr_Moves.cpp).
  bool isElevatorMove = false;
  engine::Ref<PlayerView> playerView;
  engine::Ref<engine::Transform> trPeopleUI;
  engine::Ref<engine::Text> txtPeopleCount;
  engine::Ref<engine::Image> imgPeopleFill;
  engine::Ref<engine::Transform> trCanvasContainer;  // the empty-tank warning above the figure
  engine::Ref<FireProxy> fire;
  // Fixed buffer of the obstacle cast, so the corridor walk allocates nothing.
  std::array<engine::RaycastHit, 5> rHits{};
  glm::vec3 halfExtents{0.2f, 0.2f, 0.2f};
  float maxDistance = 0.3f;
  uint32_t mask = 0;  // layer "Obstacle"
  float maxWater = 10.0f;
  float curWater = 10.0f;
  float reduceWaterSpeed = 0.3f;
  float defaultWaterSpeed = 0.3f;
  std::vector<engine::Ref<Human>> humanList;  // followers in the order they joined
  int32_t maxHumanNumber = 3;
  int32_t defaultHumanNumber = 3;
  bool isWalk = false;
  int32_t maxFloor = 0;
  engine::Ref<engine::SceneObject> goDrop;
  engine::Ref<engine::SceneObject> goWaterCircle;
  bool isAddWater = false;
  float addWaterInter = 0.1f;
  float addTimer = 0.0f;

  // Followers still carried when the game last stopped (store key "PeopleNumber").
  int32_t PeopleNumber() const;
  void SetPeopleNumber(int32_t value);
  // People handed over at the ambulance still walking to it, not yet paid (store key
  // "PeopleDelivering"): a stop during that walk pays them at the next start, as the followers are.
  int32_t PeopleDelivering() const;
  void SetPeopleDelivering(int32_t value);
  // A handed-over person reached the ambulance: their pay and their leaving the walking count are one change.
  void PayDelivery(int32_t gold);

  // ---- Lifecycle, driving -------------------------------------------------------------------
  void Init();
  void InitData();
  void InitMsg();
  void ClearMsg();
  void Clear();
  void StartBattle();
  // Recomputes what the firefighter derives from one upgrade kind's level (tank, rate, followers, floors).
  void ApplyUpgrade(DataType type);
  // Back to the restart spot with a full tank, before the next level is built.
  void Reset();
  void OnUpdate();
  void OnFixedUpdate();
  PlayerState GetState() const { return state; }

  // ---- Input ----------------------------------------------------------------------------------
  void OnPointerDown(const MsgArgs& args);
  void OnDrag(const MsgArgs& args);
  void OnPointerUp(const MsgArgs& args);
  void OnDataChange(const MsgArgs& args);
  float GetSpeed() const;
  glm::vec3 GetEul() const;
  bool CheckObstacle();
  // Swipe threshold: a tenth of the screen width in whole pixels.
  float SwipeThreshold() const;
  // Where the gestures of the ground area and the building change their meaning (world units).
  static constexpr float kBuildingFrontZ = -14.5f;
  static constexpr float kColumnHalfWidth = 1.5f;
  static constexpr float kStayInsideMinX = -1.65f;  // on floor 1 a swipe down here does not leave the building
  static constexpr float kStayInsideMaxX = -0.25f;

  // ---- States and cameras -----------------------------------------------------------------------
  void ChangeState(PlayerState newState, float time);
  // The sideways shift the water aspect gives the camera toward a current fire (local x).
  static constexpr float kFireShiftX = 1.0f;
  // Poses the building camera for this screen: the whole floor, with the room a sideways shift toward a
  // fire takes, in the part of the screen the play screen's counters and buttons leave free.
  void FrameFloor();

  // ---- Moves (PlayerMgr_Moves.cpp) -----------------------------------------------------------------
  // Each starts its routine through StartMove and is dropped while another move runs.
  void MoveToElevator(const glm::vec3& pos);
  void ChangeFloor(int32_t floor);
  void MoveToBuilding(bool isRight);
  void MoveToBuilding();
  void ExitBuilding();
  // Player heights of floors 1 to 3; any other floor stands at floor 1's.
  static float FloorHeight(int32_t floor);

  // ---- Water (PlayerMgr_Water.cpp) ---------------------------------------------------------------
  void AddFire(FireProxy* newFire);
  void RemoveFire();
  void Extinguishing();
  void AddWater();
  void ChangeAddWaterState(bool isAdd);
  void ShowWarning();
  void CloseWarning();

  // ---- Rescue (PlayerMgr_Rescue.cpp) -------------------------------------------------------------
  // Adds `human` to the line unless it is already in it or the line is full; true when added.
  bool SaveHuman(Human* human);
  void OnSaveComplete(const glm::vec3& pos);
  void SetHumanWalk(bool walk);
  void UpdateHuman();
  void RefreshPeopleUI();
  // Walks to the door at x, kicks it open (three kicks) and steps back; busy for its whole length.
  engine::Routine OpenDoor(float x, Target* target);

  // ---- Zones (PlayerMgr_Zones.cpp) ---------------------------------------------------------------
  void ShowLevelUpBtn(bool isShow, float time);
  // The camera's pose while a station's upgrade panel is open, local to the player: close behind and
  // above the firefighter, looking down past them at the station.
  inline static const glm::vec3 kUpgradeCameraPosition{0.0f, 2.0f, 2.5f};
  inline static const glm::vec3 kUpgradeCameraEuler{31.993f, 180.0f, 0.0f};
  static constexpr float kUpgradeCameraFov = 83.0f;

 private:
  friend class Singleton<PlayerMgr>;
  Subscriptions messages_;
  PlayerMgr() = default;

  // The figure's turn toward the drag: a short eased turn of its world rotation, restarted by every
  // drag step that asks for a new facing. Kept here rather than as a tween so walking allocates nothing.
  struct FacingTurn {
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};
    float elapsed = 0.0f;
    float duration = 0.0f;
    bool active = false;
  };

  void TurnCharacter(const glm::vec3& eulerTo, float duration);
  void AdvanceTurn(float dt);
  void StopTurn() { facing_.active = false; }
  void UpdateGestures(float dt);
  void UpdateElevatorGesture(float t);
  void UpdateBuildingGesture(float t, const glm::vec3& n, float speed, float dt);
  void SetWalkBlend(float value) const;
  // Tweens the camera to a marker's local pose and its camera's field of view.
  void TweenCamera(engine::Transform* marker, float time);
  void TweenCamera(const glm::vec3& localPos, const glm::quat& localRot, float fov, float time);
  void SetLadderTransparent(bool isTrans) const;

  // The one scripted move at a time: started unless one runs; busy from its start until it ends.
  bool StartMove(engine::Routine move);
  // Cuts the running move short (its tweens are the caller's to kill) and lowers the busy flag.
  void StopMove();
  // Runs `move` with the busy flag up, from its start to its end.
  engine::Routine WhileBusy(engine::Routine move);
  // The opening of every walking move: the figure's own turn stops, it walks, and so do the followers.
  void StartWalking();
  engine::Routine WalkOntoPlatform(glm::vec3 pos);
  engine::Routine Ride(float y, int32_t floor);
  engine::Routine StepOffPlatform(bool isRight);
  engine::Routine WalkIn();
  engine::Routine WalkOut();
  engine::Routine KickDoorOpen(float x, engine::Ref<Target> room);

  // What the floor's framing was worked out for: the screen and whether the play screen was up.
  struct FramedFor {
    int width = 0, height = 0;
    engine::ScreenInsets insets;
    bool hud = false;
    bool operator==(const FramedFor&) const = default;
  };
  FramedFor FramingNow() const;
  // Frames the floor again when the screen changed under it, and swings the camera there when inside.
  void KeepFloorFramed();
  // Holds back what would stand between the building camera, where it is heading, and the floor of curFloor.
  void CullForeground();
  // The footsteps follow how fast the figure crosses the ground (a ride up or down is no walk), and
  // the fires' crackle where it stands.
  void UpdateSounds(float dt);

  FacingTurn facing_;
  FramedFor framedFor_;
  FloorFraming::View framedView_;
  ForegroundCull foreground_;
  engine::RoutineHandle move_;
  Footsteps footsteps_;
  glm::vec3 stepFrom_{0.0f};
  bool stepFromSet_ = false;
};
