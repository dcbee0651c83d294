// The elevator station: owns the elevator upgrade record.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"
#include "game/economy/ElevatorInfo.h"

class ElevatorMgr : public Singleton<ElevatorMgr> {
 public:
  // The station's own level; read at start-up, used by nothing else.
  static constexpr const char* KEY = SaveKeys::ELEVATOR;

  void Init() { InitData(); }
  // Loads the station level and creates the record once (which loads its own level); a later
  // call keeps the record and reloads its level.
  void InitData();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}

  // The record; null before InitData.
  ElevatorInfo* GetCurData() const { return elevatorInfo.get(); }
  int32_t Level() const { return m_level; }
  void SetLevel(int32_t value);
  // The record back to level 0, persisted and announced with DataChange.
  void Reset();

 private:
  friend class Singleton<ElevatorMgr>;
  ElevatorMgr() = default;

  std::unique_ptr<ElevatorInfo> elevatorInfo;
  int32_t m_level = 0;
};
