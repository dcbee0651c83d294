// The game's progress through levels: builds the current level, counts the people saved, detects the
// win, and runs the watering car's idle income and its water jet.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/MsgArgs.h"
#include "game/core/Singleton.h"
#include "game/core/Subscription.h"
#include "game/data/SaveKeys.h"

namespace engine {
class ParticleEffect;
class SceneObject;
class Transform;
}  // namespace engine

class ElevatorView;
class FireProxy;
class Human;
class Reward;
class Target;

class LevelMgr : public Singleton<LevelMgr> {
 public:
  static constexpr const char* LEVEL = SaveKeys::LEVEL;
  static constexpr int32_t LayoutCount = 3;
  // The highest level: the one whose next number is still a level number. A save holding more is
  // played at this level, and winning it plays it again.
  static constexpr int32_t MaxLevel = std::numeric_limits<int32_t>::max() - 1;
  static constexpr float WaterAimMinY = 2.0f;

  engine::Ref<engine::SceneObject> goEnv;
  engine::Ref<engine::SceneObject> goLevel;
  engine::Ref<ElevatorView> elevator;
  engine::Ref<engine::Transform> wateringCar;  // part of goEnv
  engine::Ref<engine::SceneObject> goWater;
  // The sign over the empty bay, shown until the watering car is bought.
  engine::Ref<engine::SceneObject> goForSale;
  // The see-through car in the empty bay, shown until the watering car is bought, close-up included.
  engine::Ref<engine::SceneObject> goGhost;
  // The level's own parts, found when it is built and dropped with it; an entry whose object is gone
  // reads as null.
  std::vector<engine::Ref<Target>> targetList;
  std::vector<engine::Ref<Reward>> rewardList;
  std::vector<engine::Ref<FireProxy>> fireList;
  std::vector<engine::Ref<Human>> humanList;
  int32_t curSaveNumber = 0;
  float maxTime = 30.0f;
  float curTime = 0.0f;
  int32_t income = 10;
  bool canIncome = false;
  engine::Ref<engine::ParticleEffect> psWaterCoin;

  void Init() {
    InitData();
    InitMsg();
  }
  void InitData();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  void OnUpdate();

  // Destroys the current level and builds the one for Level().
  void LoadLevel();
  void NextLevel() { LoadLevel(); }
  void ResetLevel() { LoadLevel(); }
  // One more person reached safety; the last one of the level wins it.
  void SavePeople();
  // "saved/total", e.g. "2/5".
  std::string GetLeftNumber() const;
  // Highest floor the elevator may reach on this level.
  int32_t GetMaxFloor() const;
  // Aims the watering car's jet at a burning fire high on the building.
  void RandomSetTarget();
  void OnDataChange(const MsgArgs& args);
  // The sign over the empty bay: shown while the car is not bought and `show`; the watering car's
  // close-up hides it (its window says the same, and the sign would fill the camera's view). The
  // see-through car stays while the car is not bought, whatever `show`.
  void ShowForSale(bool show);

  int32_t Level() const { return m_level; }
  // The level built has been won: its game-over window is open or waiting, and its next button
  // builds and reports the next level.
  bool IsWon() const { return won_; }
  void SetLevel(int32_t value);
  // 1, 2 or 3: the layout that `level` is built from.
  static int32_t LayoutOf(int32_t level);

  // Starts this run at `level` without writing it; the save's level changes only when a level is won.
  // Another level than the saved one is built fresh: the saved per-level progress (fires out, rooms
  // opened, people freed, rewards taken) belongs to the saved level and is cleared from the store,
  // so call it on a store that is a copy (a look).
  void OverrideStartLevel(int32_t level) { startLevelOverride = level; }

 private:
  friend class Singleton<LevelMgr>;
  Subscriptions messages_;
  LevelMgr() = default;

  // The win, in order: success reported, level advanced, per-level flags cleared, game-over window.
  void CompleteLevel();
  void OpenGameOverWindow();
  // Deletes the per-level keys of every room, person, reward and fire of `level`, just built.
  void ForgetLevelProgress(engine::SceneObject& level);

  int32_t m_level = 1;
  int32_t startLevelOverride = 0;
  // Set when the run starts at another level than the saved one, until that level is built.
  bool forgetLevelProgress_ = false;
  // A level won while start-up loaded it: its window waits for play to begin, since the switch into
  // play closes the windows opened before it.
  bool gameOverPending_ = false;
  bool won_ = false;
  std::vector<engine::Ref<FireProxy>> aimCandidates;  // reused, so a payment allocates nothing
};
