// The game's music and sound-effect sources, on the start-up object. The settings' music switch
// gates the music and their effects switch every effect, the loop included.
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
  // On the child "loopGo": one looping effect at a time (the spray).
  engine::Ref<engine::AudioSource> loopSource;
  // Real seconds (unscaled, so taps still sound while play is paused) when each clip was last started.
  std::map<std::string, float, std::less<>> playRecord;
  // The same effect is not restarted sooner than this.
  float playCD = 0.1f;

  // The manager the start-up object carries, or null (never creates one): what game code plays through,
  // so code run without a start-up (tests, tools) stays silent.
  static SoundMgr* Live() {
    SoundMgr* current = _Instance.Get();
    return current != nullptr && !current->gameObject().isDestroyPending() ? current : nullptr;
  }
  static void Play(const std::string& name) {
    if (SoundMgr* mgr = Live()) mgr->PlaySound(name);
  }
  static void Loop(const std::string& name, bool on) {
    if (SoundMgr* mgr = Live()) mgr->SetLoop(name, on);
  }

  // Creates the three children and their sources before the first frame tick.
  void Start() override;

  // Loops clip `_name` on the music source; a missing clip is logged by the loader and nothing plays.
  void PlayMusic(const std::string& _name);
  // Seconds of the clip on the music source; 0 without one.
  float GetMusicLength() const;
  // Plays clip `_name` once over whatever plays, at most once per playCD seconds.
  void PlaySound(const std::string& _name);
  // Loops effect `_name` while `on`; turning it on again while it loops changes nothing.
  void SetLoop(const std::string& _name, bool on);
  // While play is paused the loop is held silent (what asks for it is remembered) and resumes after.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // The effect looping now, or empty.
  const std::string& loopName() const { return loopName_; }
  // Starts or stops the music and the loop as the settings' switches now say.
  void ApplySwitches();
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

 private:
  std::string loopName_;
  bool paused_ = false;
};
