// The firefighter's data, lifecycle, input, per-frame and per-step driving, states, cameras and upgrades.
#include "game/gameplay/PlayerMgr.h"

#include "engine/core/Screen.h"
#include "game/data/LocalSave.h"
#include "game/data/SaveKeys.h"

int32_t PlayerMgr::PeopleNumber() const { return LocalSave::GetInt(SaveKeys::PEOPLE_NUMBER, 0); }

void PlayerMgr::SetPeopleNumber(int32_t value) { LocalSave::SetInt(SaveKeys::PEOPLE_NUMBER, value); }

void PlayerMgr::Init() {
  InitData();
  InitMsg();
}

void PlayerMgr::InitData() {}

void PlayerMgr::InitMsg() {}

void PlayerMgr::ClearMsg() {}

void PlayerMgr::Clear() { ClearMsg(); }

void PlayerMgr::StartBattle() {}

void PlayerMgr::Reset() {}

void PlayerMgr::OnUpdate() {}

void PlayerMgr::OnFixedUpdate() {}

void PlayerMgr::OnPointerDown(const MsgArgs&) {}

void PlayerMgr::OnDrag(const MsgArgs&) {}

void PlayerMgr::OnPointerUp(const MsgArgs&) {}

void PlayerMgr::OnDataChange(const MsgArgs&) {}

float PlayerMgr::SwipeThreshold() const { return static_cast<float>(engine::Screen::width() / 10); }

float PlayerMgr::GetSpeed() const { return 0.0f; }

glm::vec3 PlayerMgr::GetEul() const { return glm::vec3(0.0f); }

bool PlayerMgr::CheckObstacle() { return false; }

void PlayerMgr::ChangeState(PlayerState newState, float) { state = newState; }

void PlayerMgr::WalkCorridor(float) {}
