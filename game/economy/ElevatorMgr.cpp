// The elevator station: owns the elevator upgrade record.
#include "game/economy/ElevatorMgr.h"

#include "game/data/LocalSave.h"

void ElevatorMgr::InitData() {
  m_level = LocalSave::GetInt(KEY, 0);
  // Created once and kept for the process: views hold it by pointer. Later calls reload its level.
  if (elevatorInfo) {
    elevatorInfo->InitData();
  } else {
    elevatorInfo = std::make_unique<ElevatorInfo>(0);
  }
}

void ElevatorMgr::SetLevel(int32_t value) {
  m_level = value;
  LocalSave::SetInt(KEY, value);
}

void ElevatorMgr::Reset() {
  if (elevatorInfo) elevatorInfo->Respawn();
}
