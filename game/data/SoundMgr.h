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
  // Real seconds (unscaled, so taps still sound while play is paused) when each clip was last started.
  std::map<std::string, float, std::less<>> playRecord;
  // The same effect is not restarted sooner than this.
  float playCD = 0.1f;
  // At most this many of one effect sound at once (a shower of coins stays a shower, not a roar).
  int maxVoicesPerClip = 3;
  // The music's share of its volume while a sting plays over it.
  float duckedMusic = 0.25f;

  // The manager the start-up object carries, or null (never creates one): what game code plays through,
  // so code run without a start-up (tests, tools) stays silent.
  static SoundMgr* Live() {
    SoundMgr* current = _Instance.Get();
    return current != nullptr && !current->gameObject().isDestroyPending() ? current : nullptr;
  }
  static void Play(const std::string& name) {
    if (SoundMgr* mgr = Live()) mgr->PlaySound(name);
  }
  static void Sting(const std::string& name) {
    if (SoundMgr* mgr = Live()) mgr->PlaySting(name);
  }
  static void Loop(const std::string& name, bool on, float volume = 1.0f) {
    if (SoundMgr* mgr = Live()) mgr->SetLoop(name, on, volume);
  }

  // Creates the music and effect children and their sources before the first frame tick, or sooner
  // when something plays in the frame the manager was made (the first run's hint at start-up).
  void Start() override;
  // Brings the music back up once a sting has rung out.
  void Update() override;

  // Loops clip `_name` on the music source; a missing clip is logged by the loader and nothing plays.
  void PlayMusic(const std::string& _name);
  // Seconds of the clip on the music source; 0 without one.
  float GetMusicLength() const;
  // Plays clip `_name` once over whatever plays, at most once per playCD seconds and maxVoicesPerClip at once.
  void PlaySound(const std::string& _name);
  // An effect the music ducks under for as long as it sounds (the won level's fanfare).
  void PlaySting(const std::string& _name);
  // Loops effect `_name` at `volume` (0..1) while `on`, each looping effect on a source of its own
  // (a child "loop_" + name); turning it on again while it loops only sets its volume.
  void SetLoop(const std::string& _name, bool on, float volume = 1.0f);
  // Whether effect `_name` loops audibly now, and at what volume (0 when not).
  bool Looping(const std::string& _name) const;
  float LoopVolume(const std::string& _name) const;
  // While play is paused the loops are held silent (what asks for them is remembered) and resume after.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  bool ducked() const { return duckUntil_ > 0.0f; }
  // Starts or stops the music, the effects and the loops as the settings' switches now say.
  void ApplySwitches();
  void SetMusicVol(float vol, bool close);
  void SetSoundVo(float vol, bool close);

 private:
  struct LoopState {
    engine::Ref<engine::AudioSource> source;
    bool wanted = false;
  };
  void MakeSources();
  void StartLoop(LoopState& loop) const;
  void ApplyMusicVolume();

  std::map<std::string, LoopState, std::less<>> loops_;
  bool paused_ = false;
  float musicVolume_ = 1.0f;
  float duckUntil_ = 0.0f;  // unscaled seconds; 0 when the music is not ducked
};
