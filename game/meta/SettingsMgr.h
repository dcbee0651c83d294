// The music and vibration switches, read live from the store on every get.
#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "game/data/SaveKeys.h"

class SettingsMgr : public Singleton<SettingsMgr> {
 public:
  void Init() {}
  void Clear() {}

  // On unless switched off (an absent key reads as on).
  bool OpenMusic() const;
  void SetOpenMusic(bool value);
  bool OpenVirate() const;
  void SetOpenVirate(bool value);

  std::string MUSIC_KEY = SaveKeys::OPEN_MUSIC;
  std::string VIRATE_KEY = SaveKeys::OPEN_VIRATE;

 private:
  friend class Singleton<SettingsMgr>;
  SettingsMgr() = default;
};
