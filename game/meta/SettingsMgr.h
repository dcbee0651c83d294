// The music, sound-effect and vibration switches, read live from the store on every get.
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
  // Every effect sound (not the music).
  bool OpenSound() const;
  void SetOpenSound(bool value);

  std::string MUSIC_KEY = SaveKeys::OPEN_MUSIC;
  std::string VIRATE_KEY = SaveKeys::OPEN_VIRATE;
  std::string SOUND_KEY = SaveKeys::OPEN_SOUND;

 private:
  friend class Singleton<SettingsMgr>;
  SettingsMgr() = default;
};
