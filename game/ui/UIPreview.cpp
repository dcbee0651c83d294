// Play-screen previews: each one drives the main window the way play would.
#include "game/ui/UIPreview.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/CoDelegator.h"
#include "game/economy/CurrencyMgr.h"
#include "game/gameplay/ElevatorView.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelMgr.h"
#include "game/gameplay/MainWindowHooks.h"
#include "game/gameplay/PlayerMgr.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MetaPreview.h"

namespace {

// Puts the firefighter into a station's zone: the zone itself opens the panel on the next physics step.
bool StandIn(const char* zone, std::string& error) {
  engine::SceneObject* go = engine::World::Get().FindObjectByName(zone);
  engine::Transform* player = PlayerMgr::Instance().trPlayer.Get();
  if (go == nullptr || player == nullptr) {
    error = std::string("no '") + zone + "' or no firefighter in this scene";
    return false;
  }
  player->SetPosition(go->transform().position());
  return true;
}

// The moves a player's swipes would make to reach floor `floor` of the building, one after the other:
// in at the door for the ground floor; onto the elevator, up, and (with `stepOff`) off to the right
// for the others.
engine::Routine GoToFloor(int32_t floor, bool stepOff) {
  PlayerMgr& player = PlayerMgr::Instance();
  const auto idle = [&player] { return !player.isElevatorMove; };
  if (floor == 1 && stepOff) {
    player.MoveToBuilding();
    co_return;
  }
  ElevatorView* elevator = LevelMgr::Instance().elevator.Get();
  if (elevator == nullptr) co_return;
  player.MoveToElevator(elevator->GetPlanePos());
  co_await engine::WaitUntil{idle};
  player.curFloor = floor;
  player.ChangeFloor(floor);
  co_await engine::WaitUntil{idle};
  if (stepOff) player.MoveToBuilding(true);
}

// The floors of this level's building: two on the first layout, three on the others.
int32_t FloorsOfLevel() {
  const LevelMgr& level = LevelMgr::Instance();
  return LevelMgr::LayoutOf(level.Level()) == 1 ? 2 : 3;
}

}  // namespace

bool UIPreview::Apply(const std::string& name, std::string& error) {
  MainWindow* window = MainWindow::Instance();
  if (window == nullptr || !window->hasOpen) {
    error = "the main window is not open";
    return false;
  }
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  if (name == "fire-engine") {
    CurrencyMgr::Instance().SetGold(250);
    return StandIn("FireEngineZone", error);
  } else if (name == "elevator") {
    return StandIn("ElevatorZone", error);
  } else if (name == "watering-car") {
    return StandIn("WateringCarZone", error);
  } else if (name == "refused") {
    CurrencyMgr::Instance().SetGold(60);
    window->ShowLevelUpButton(AreaType::FireEngine);
    if (!window->itemViewList.empty()) window->itemViewList[0]->OnRefusedClick();
  } else if (name == "bought") {
    CurrencyMgr::Instance().SetGold(250);
    window->ShowLevelUpButton(AreaType::FireEngine);
    if (!window->itemViewList.empty()) window->itemViewList[1]->OnBtnDataClick();
  } else if (name == "reward") {
    window->ShowReward(RewardItemType::Trophy);
  } else if (name == "coins") {
    window->CreateCoinEffect({w * 0.5f, h * 0.45f, 0.0f}, MainWindow::kRewardCoins);
    window->CreateCoinEffect({w * 0.75f, h * 0.6f, 0.0f}, 1);
  } else if (name == "delivery") {
    // A person's pay at the ambulance, saved at once, its coins on their way to the counter.
    engine::SceneObject* zone = engine::World::Get().FindObjectByName("AmbulanceZone");
    if (zone == nullptr) {
      error = "no 'AmbulanceZone' in this scene";
      return false;
    }
    CurrencyMgr::Instance().AddGold(Human::DeliveryGold);
    window->FlyGold(MainWindowHooks::ScreenPointOf(zone->transform().position() + glm::vec3(0.0f, Human::kPayHeight, 0.0f)),
                    Human::DeliveryGold, Human::kDeliveryCoins, true, Human::kDeliveryPace);
  } else if (name == "joystick") {
    static engine::PointerEventData touch;
    touch.pressPosition = touch.position = {w * 0.45f, h * 0.3f};
    window->OnPointerDown(touch);
    touch.position = touch.pressPosition + glm::vec2(w * 0.12f, h * 0.05f);
    window->OnDrag(touch);
  } else if (name.rfind("ride-", 0) == 0 || name.rfind("floor-", 0) == 0) {
    // Inside the building, framed as play frames it: on the elevator at a floor, or stepped off there.
    const bool stepOff = name[0] == 'f';
    const std::string number = name.substr(stepOff ? 6 : 5);
    const int32_t floor = std::atoi(number.c_str());
    if (floor < 1 || floor > FloorsOfLevel() || (floor == 1 && !stepOff)) {
      error = "this level has no " + std::string(stepOff ? "floor " : "elevator stop at floor ") + number +
              " to show (floors 1 to " + std::to_string(FloorsOfLevel()) + "; the elevator from 2)";
      return false;
    }
    CoDelegator::Coroutine(GoToFloor(floor, stepOff));
  } else if (name == "empty-tank") {
    window->ChangeWaterFill(0.0f);
    window->ShowRed(true);
  } else if (!MetaPreview::Apply(name, error)) {
    if (error.empty()) error = "no preview named '" + name + "'";
    return false;
  }
  // "look-8-close": the outfit seen from the station close-up, near enough to judge it.
  constexpr std::string_view kClose = "-close";
  if (name.size() > kClose.size() && name.compare(name.size() - kClose.size(), kClose.size(), kClose) == 0) {
    PlayerMgr::Instance().ShowLevelUpBtn(true, 0.0f);
  }
  return true;
}
