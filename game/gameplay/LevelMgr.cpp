// The level manager: level number, level building, the win, and the watering car's income.
#include "game/gameplay/LevelMgr.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TransformTweens.h"
#include "engine/particles/ParticleEffect.h"
#include "game/SDKBundle/SDKBundle.h"
#include "game/core/GameStateMgr.h"
#include "game/core/Send.h"
#include "game/core/Subscription.h"
#include "game/core/ToolMgr.h"
#include "game/data/LocalAssetMgr.h"
#include "game/data/LocalSave.h"
#include "game/data/ObjectPool.h"
#include "game/data/SoundMgr.h"
#include "game/data/SoundNames.h"
#include "game/economy/AwayIncome.h"
#include "game/economy/CurrencyMgr.h"
#include "game/economy/ElevatorInfo.h"
#include "game/economy/ElevatorMgr.h"
#include "game/economy/LevelIncome.h"
#include "game/economy/WateringCarInfo.h"
#include "game/economy/WateringCarMgr.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/FireProxy.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/gameplay/Reward.h"
#include "game/gameplay/Target.h"
#include "game/meta/Vibration.h"
#include "game/ui/GameOverWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

constexpr const char* kEnv = "Env";
constexpr const char* kElevatorPath = "Elevator";
constexpr const char* kWaterCoinPath = "WaterCoinEffect";
constexpr const char* kWateringCarPath = "CarWatering/WateringCar";
constexpr const char* kWaterJetPath = "CarWatering/WateringCar/pCylinder6/pCylinder6/Laser Toon Water";
constexpr const char* kForSalePath = "CarWatering/ForSale";
constexpr const char* kGhostPath = "CarWatering/Ghost";
constexpr float kCarScale = 0.6f;
constexpr float kCarGrowTime = 0.5f;
constexpr float kAimTime = 0.3f;

int32_t ElevatorLevel() {
  const ElevatorInfo* info = ElevatorMgr::Instance().GetCurData();
  return info ? info->DataLevel() : 0;
}

// The level's components of one kind, in hierarchy order, held by reference.
template <class T>
std::vector<engine::Ref<T>> PartsOf(const engine::SceneObject& level) {
  const std::vector<T*> found = level.GetComponentsInChildren<T>();
  return {found.begin(), found.end()};
}

int32_t WateringCarLevel() {
  const WateringCarInfo* info = WateringCarMgr::Instance().GetCurData();
  return info ? info->DataLevel() : 0;
}

float IncomePeriod(int32_t wateringCarLevel) { return static_cast<float>(AwayIncome::PeriodSeconds(wateringCarLevel)); }

template <class T>
T* ComponentAt(engine::SceneObject& root, const char* path) {
  engine::Transform* t = root.transform().Find(path);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void LevelMgr::InitData() {
  const int32_t saved = LocalSave::GetIntInRange(LEVEL, 1, 1, MaxLevel);
  m_level = startLevelOverride > 0 ? std::min(startLevelOverride, MaxLevel) : saved;
  forgetLevelProgress_ = startLevelOverride > 0 && m_level != saved;

  engine::SceneObject* env = ObjectPool::Instance().Get(kEnv);
  goEnv = env;
  if (env == nullptr) {
    engine::Log::Error("The environment \"Env\" could not be built; the level is built without it");
  } else {
    elevator = ComponentAt<ElevatorView>(*env, kElevatorPath);
    psWaterCoin = ComponentAt<engine::ParticleEffect>(*env, kWaterCoinPath);
    wateringCar = env->transform().Find(kWateringCarPath);
    engine::Transform* jet = env->transform().Find(kWaterJetPath);
    goWater = jet ? &jet->gameObject() : nullptr;
    // The sign is decoration: an environment without it is played the same.
    engine::Transform* sign = env->transform().Find(kForSalePath);
    goForSale = sign ? &sign->gameObject() : nullptr;
    engine::Transform* ghost = env->transform().Find(kGhostPath);
    goGhost = ghost ? &ghost->gameObject() : nullptr;
    if (!elevator) engine::Log::Error("\"Env\" has no ElevatorView at \"Elevator\"");
    if (!wateringCar) engine::Log::Error(std::string("\"Env\" has no \"") + kWateringCarPath + "\"");
    if (!goWater) engine::Log::Error(std::string("\"Env\" has no \"") + kWaterJetPath + "\"");
  }
  if (ElevatorView* view = elevator.Get()) view->SetFloorView(ElevatorLevel());

  LoadLevel();

  const int32_t carLevel = WateringCarLevel();
  ShowForSale(true);
  if (carLevel <= 0) {
    if (wateringCar) wateringCar->SetLocalScale(glm::vec3(0.0f));
    canIncome = false;
    if (engine::SceneObject* jet = goWater.Get()) jet->SetActive(false);
  } else {
    if (wateringCar) engine::DOScale(*wateringCar, glm::vec3(kCarScale), kCarGrowTime);
    canIncome = true;
    maxTime = IncomePeriod(carLevel);
    if (engine::SceneObject* jet = goWater.Get()) jet->SetActive(true);
    RandomSetTarget();
  }
}

void LevelMgr::InitMsg() { messages_.Add(SendType::DataChange, BroadcastCallBack::Bind(this, &LevelMgr::OnDataChange)); }

void LevelMgr::ClearMsg() { messages_.Clear(); }

void LevelMgr::OnUpdate() {
  if (gameOverPending_ && GameStateMgr::Instance().curState == GameState::Main) {
    gameOverPending_ = false;
    OpenGameOverWindow();
  }
  if (!canIncome) return;
  if (maxTime > curTime) {
    curTime += engine::Time::deltaTime();
  } else {
    curTime = 0.0f;
    CurrencyMgr::Instance().AddGold(income);
    // The car was at work until now: a stop from here on counts as time away.
    AwayIncome::Instance().Stamp();
    if (engine::ParticleEffect* ps = psWaterCoin.Get()) ps->Play();
    if (engine::Transform* car = wateringCar.Get()) {
      MainWindowHooks::FlyGold(MainWindowHooks::ScreenPointOf(car->position()), income, 1, true);
    }
    RandomSetTarget();
  }
  if (engine::SceneObject* jet = goWater.Get()) {
    const bool onGround = PlayerMgr::Instance().GetState() == PlayerState::Square;
    if (jet->activeSelf() != onGround) jet->SetActive(onGround);
  }
}

void LevelMgr::LoadLevel() {
  curSaveNumber = 0;
  gameOverPending_ = false;
  won_ = false;
  if (engine::SceneObject* old = goLevel.Get()) engine::SceneObject::Destroy(old);
  goLevel = nullptr;
  targetList = {};
  rewardList = {};
  fireList = {};
  humanList = {};

  const int32_t layout = LayoutOf(m_level);
  auto prefab = LocalAssetMgr::Instance().Load_Prefab("Level/Level_" + std::to_string(layout));
  if (!prefab) return;  // the loader has logged the path
  engine::SceneObject* level = prefab->Instantiate();
  goLevel = level;

  // Everyone first, before the rooms hide those already freed.
  humanList = PartsOf<Human>(*level);
  targetList = PartsOf<Target>(*level);
  if (forgetLevelProgress_) ForgetLevelProgress(*level);
  for (size_t i = 0; i < targetList.size(); ++i) targetList[i]->SetId(static_cast<int32_t>(i));
  if (ElevatorView* view = elevator.Get()) view->SetFloorView(ElevatorLevel());
  rewardList = PartsOf<Reward>(*level);
  for (size_t i = 0; i < rewardList.size(); ++i) rewardList[i]->SetId(static_cast<int32_t>(i));
  fireList = PartsOf<FireProxy>(*level);
  for (size_t i = 0; i < fireList.size(); ++i) fireList[i]->SetId(static_cast<int32_t>(i));
  // A room whose fire went out while the game stopped before the room itself was marked (the two are
  // saved a moment apart) would keep its door shut for good with no fire left to start its rescue:
  // it is marked now, its door open, and walking in takes its people.
  for (const auto& t : targetList) {
    if (t->fire && t->fire->isComplete && !t->isComplete) {
      t->isComplete = true;
      LocalSave::SetBool(SaveKeys::TARGET + std::to_string(t->id), true);
      t->OpenDoor();
    }
  }
  if (ElevatorInfo* info = ElevatorMgr::Instance().GetCurData()) info->SetMaxLevel(layout == 1 ? 1 : 2);

  for (const auto& h : humanList) {
    if (h->isSaved) ++curSaveNumber;
  }
  if (humanList.empty()) {
    engine::Log::Error(prefab->fileName() + " has no people; the level cannot be won");
    return;
  }
  // Everyone was freed before the game last stopped (the last of them were still following): no one is
  // left to deliver, so the level is won here, as if the last person had just arrived.
  if (curSaveNumber == static_cast<int32_t>(humanList.size())) CompleteLevel();
}

void LevelMgr::SavePeople() {
  ++curSaveNumber;
  MainWindowHooks::OnHumanNumberChange();
  SoundMgr::Play(SoundNames::Delivery);
  SoundMgr::Play(SoundNames::Pay);
  Vibration::Vibrate(VibrationKind::Delivery);
  // Only the call that reaches the total wins; any later one (there should be none) changes nothing.
  if (curSaveNumber != static_cast<int32_t>(humanList.size())) return;
  CompleteLevel();
}

void LevelMgr::CompleteLevel() {
  won_ = true;
  SDKBundle::GameSuccess(std::to_string(m_level));
  {
    // The next level's number and the cleared flags of this one are saved as one change: a crash
    // between them would start the next level with this one's fires out and people gone.
    LocalSave::Group win;
    SetLevel(m_level < MaxLevel ? m_level + 1 : MaxLevel);
    LevelIncome::Instance().EndLevel();
    ElevatorMgr::Instance().Reset();
    for (const auto& ref : targetList) {
      if (Target* t = ref.Get()) t->Reset();
    }
    for (const auto& ref : rewardList) {
      if (Reward* r = ref.Get()) r->Reset();
    }
    for (const auto& ref : fireList) {
      if (FireProxy* f = ref.Get()) f->Reset();
    }
  }
  OpenGameOverWindow();
}

void LevelMgr::ForgetLevelProgress(engine::SceneObject& level) {
  forgetLevelProgress_ = false;
  for (size_t room = 0; room < targetList.size(); ++room) {
    const std::string id = std::to_string(room);
    LocalSave::DeleteKey(SaveKeys::TARGET + id);
    LocalSave::DeleteKey(SaveKeys::HUMAN_SAVED + id);
    for (size_t i = 0; i < targetList[room]->humanList.size(); ++i) {
      LocalSave::DeleteKey(SaveKeys::HUMAN + id + "_" + std::to_string(i));
    }
  }
  // Counted before anything of the level is hidden by what the save says.
  const size_t rewards = level.GetComponentsInChildren<Reward>().size();
  const size_t fires = level.GetComponentsInChildren<FireProxy>().size();
  for (size_t i = 0; i < rewards; ++i) LocalSave::DeleteKey(SaveKeys::REWARD + std::to_string(i));
  for (size_t i = 0; i < fires; ++i) LocalSave::DeleteKey(SaveKeys::FIRE + std::to_string(i));
}

void LevelMgr::OpenGameOverWindow() {
  if (GameStateMgr::Instance().curState != GameState::Main) {
    gameOverPending_ = true;
    return;
  }
  // The win has the screen to itself: a station's panel closes and its close-up swings back first.
  if (MainWindowHooks::IsLevelUpShown()) {
    MainWindowHooks::CloseLevelUpButton();
    ToolMgr::Instance().DelayCallBack([] { WindowMgr::Instance().OpenWindow<GameOverWindow>(); }, MainWindow::kPanelTime);
    return;
  }
  WindowMgr::Instance().OpenWindow<GameOverWindow>();
}

std::string LevelMgr::GetLeftNumber() const {
  return std::to_string(curSaveNumber) + "/" + std::to_string(humanList.size());
}

int32_t LevelMgr::GetMaxFloor() const {
  const int32_t a = ElevatorLevel() + 1;
  if (LayoutOf(m_level) == 1) return a < 1 ? 1 : (a > 2 ? 2 : a);
  return a;
}

void LevelMgr::RandomSetTarget() {
  aimCandidates.clear();
  for (const auto& ref : fireList) {
    const FireProxy* f = ref.Get();
    if (f && !f->isComplete && f->transform().position().y > WaterAimMinY) aimCandidates.push_back(ref);
  }
  if (aimCandidates.empty() || PlayerMgr::Instance().GetState() != PlayerState::Square) return;
  engine::SceneObject* jet = goWater.Get();
  engine::Transform* holder = jet ? jet->transform().parent() : nullptr;
  engine::Transform* pivot = holder ? holder->parent() : nullptr;
  if (pivot == nullptr) return;
  const FireProxy* pick = aimCandidates[ToolMgr::Instance().Range(0, static_cast<int>(aimCandidates.size()))].Get();
  glm::vec3 p = pick->transform().position();
  if (p.x < 0.0f) p.y -= 1.5f;
  engine::DOLookAt(*pivot, p, kAimTime);
}

void LevelMgr::OnDataChange(const MsgArgs&) {
  const int32_t level = WateringCarLevel();
  if (level <= 0) return;
  ShowForSale(false);
  if (wateringCar && goEnv) {
    engine::DOScale(*wateringCar, glm::vec3(kCarScale), kCarGrowTime).OnComplete([this] {
      if (WateringCarLevel() == 1) {
        RandomSetTarget();
        if (engine::SceneObject* jet = goWater.Get()) jet->SetActive(true);
      }
      canIncome = true;
    });
  } else {
    canIncome = true;
  }
  maxTime = IncomePeriod(level);
}

void LevelMgr::ShowForSale(bool show) {
  const bool forSale = WateringCarLevel() <= 0;
  if (engine::SceneObject* sign = goForSale.Get()) sign->SetActive(show && forSale);
  if (engine::SceneObject* ghost = goGhost.Get()) ghost->SetActive(forSale);
}

void LevelMgr::SetLevel(int32_t value) {
  m_level = value;
  LocalSave::SetInt(LEVEL, value);
}

int32_t LevelMgr::LayoutOf(int32_t level) {
  // Levels below 1 never come from play; they are built as the first layout rather than a missing one.
  const int32_t m = ((level - 1) % LayoutCount + LayoutCount) % LayoutCount;
  return m + 1;
}
