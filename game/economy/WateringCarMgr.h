// The watering-car station: owns the watering-car upgrade record.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"
#include "game/economy/WateringCarInfo.h"

class WateringCarMgr : public Singleton<WateringCarMgr> {
 public:
  // The station's own level; read at start-up, used by nothing else.
  static constexpr const char* KEY = SaveKeys::WATERING_CAR;

  void Init() { InitData(); }
  // Loads the station level and creates the record once (which loads its own level); a later
  // call keeps the record and reloads its level.
  void InitData();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}

  // The record; null before InitData.
  WateringCarInfo* GetCurData() const { return wateringCarInfo.get(); }
  int32_t Level() const { return m_level; }
  void SetLevel(int32_t value);

 private:
  friend class Singleton<WateringCarMgr>;
  WateringCarMgr() = default;

  std::unique_ptr<WateringCarInfo> wateringCarInfo;
  int32_t m_level = 0;
};
