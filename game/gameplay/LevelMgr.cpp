// The level manager: level number, level building, the win, and the watering car's income.
#include "game/gameplay/LevelMgr.h"

#include <string>

#include "game/data/LocalSave.h"
#include "game/economy/ElevatorInfo.h"
#include "game/economy/ElevatorMgr.h"

void LevelMgr::InitData() { m_level = startLevelOverride > 0 ? startLevelOverride : LocalSave::GetInt(LEVEL, 1); }

void LevelMgr::InitMsg() {}

void LevelMgr::ClearMsg() {}

void LevelMgr::OnUpdate() {}

void LevelMgr::LoadLevel() {}

void LevelMgr::SavePeople() {}

std::string LevelMgr::GetLeftNumber() const {
  return std::to_string(curSaveNumber) + "/" + std::to_string(humanList.size());
}

int32_t LevelMgr::GetMaxFloor() const {
  const ElevatorInfo* info = ElevatorMgr::Instance().GetCurData();
  const int32_t a = (info ? info->DataLevel() : 0) + 1;
  if (LayoutOf(m_level) == 1) return a < 1 ? 1 : (a > 2 ? 2 : a);
  return a;
}

void LevelMgr::RandomSetTarget() {}

void LevelMgr::OnDataChange(const MsgArgs&) {}

void LevelMgr::SetLevel(int32_t value) {
  m_level = value;
  LocalSave::SetInt(LEVEL, value);
}

int32_t LevelMgr::LayoutOf(int32_t level) {
  // Levels below 1 never come from play; they are built as the first layout rather than a missing one.
  const int32_t m = ((level - 1) % LayoutCount + LayoutCount) % LayoutCount;
  return m + 1;
}

void LevelMgr::CompleteLevel() {}

void LevelMgr::OpenGameOverWindow() {}
