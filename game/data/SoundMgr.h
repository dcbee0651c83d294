// The game's music and sound-effect sources, on the start-up object.
#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "game/core/ComponentSingleton.h"

namespace engine {
class AudioSource;
}

class SoundMgr : public ComponentSingleton<SoundMgr> {
 public:
  // On the child "soundGo".
  engine::Ref<engine::AudioSource> soundSource;
  // On the child "musicBg", looping.
  engine::Ref<engine::AudioSource> bgSource;
  // Game time (scaled seconds) when each clip was last started.
  std::map<std::string, float, std::less<>> playRecord;
  // The same effect is not restarted sooner than this.
  float playCD = 0.1f;

  // Creates the two children and their sources before the first frame tick.
  void Start() override;

  // Loops clip `_name` on the music source; a missing clip is logged by the loader and nothing plays.
  void PlayMusic(const std::string& _name);
  // Seconds of the clip on the music source; 0 without one.
  float GetMusicLength() const;
  // Plays clip `_name` once over whatever plays, at most once per playCD seconds.
  void PlaySound(const std::string& _name);
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);
};
