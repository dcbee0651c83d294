// The fire-engine station: owns the equipment, container and people-capacity upgrade records.
#pragma once

#include <cstdint>

#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"
#include "game/economy/FireEngineData.h"

class FireEngineMgr : public Singleton<FireEngineMgr> {
 public:
  // The station's own level; read at start-up, used by nothing else.
  static constexpr const char* KEY = SaveKeys::FIRE_ENGINE;

  void Init() { InitData(); }
  // Loads the station level and creates the three records once (each loads its own level); a later
  // call keeps them and reloads their levels.
  void InitData();
  void Clear() {}
  void InitMsg() {}
  void ClearMsg() {}

  // A copy of the structure; the records inside are the manager's own. Empty before InitData.
  FireEngineData GetCurData() const { return fireEngineData; }
  int32_t Level() const { return m_level; }
  void SetLevel(int32_t value);

 private:
  friend class Singleton<FireEngineMgr>;
  FireEngineMgr() = default;

  FireEngineData fireEngineData;
  int32_t m_level = 0;
};
