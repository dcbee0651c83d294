// Music and sound effects through the asset manager's clips.
#include "game/data/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/data/LocalAssetMgr.h"
#include "game/meta/SettingsMgr.h"

namespace {

// Plays music, one-shot effects and named loops: one source for music, one shared by the one-shots
// and one more for each loop name. Sources are made as child objects when first needed, and their
// references are checked again before use. The music clip and each loop's wanted flag are kept
// while sound is switched off or paused, so ApplySwitches can start them again. A sting lowers the
// music until a stored end time, which Update watches for.
engine::AudioSource* MakeSource(engine::SceneObject& owner, const char* name, bool loop) {
  engine::SceneObject* child = engine::SceneObject::Create(name, &owner.transform());
  auto* source = child->AddComponent<engine::AudioSource>();
  source->loop = loop;
  return source;
}

}  // namespace

void SoundMgr::Start() { MakeSources(); }

void SoundMgr::MakeSources() {
  // Start and the play calls may come in any order; whichever is first makes both sources, and an
  // object being destroyed gets no new children.
  if (bgSource || gameObject().isDestroyPending()) return;
  bgSource = MakeSource(gameObject(), "musicBg", true);
  soundSource = MakeSource(gameObject(), "soundGo", false);
}

void SoundMgr::Update() {
  // Zero means no sting is pending, so the volume is restored once and not on every frame.
  if (duckUntil_ > 0.0f && engine::Time::unscaledTime() >= duckUntil_) {
    duckUntil_ = 0.0f;
    ApplyMusicVolume();
  }
}

void SoundMgr::PlayMusic(const std::string& _name) {
  MakeSources();
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  engine::AudioSource* source = bgSource.Get();
  // With no clip found, the music already playing is left as it is.
  if (!clip || source == nullptr) return;
  source->clip = std::move(clip);
  source->loop = true;
  // The clip is kept either way, so switching the music on later starts it.
  if (SettingsMgr::Instance().OpenMusic()) {
    source->Play();
  } else {
    source->Stop();
  }
}

float SoundMgr::GetMusicLength() const {
  const engine::AudioSource* source = bgSource.Get();
  return source != nullptr && source->clip ? source->clip->length : 0.0f;
}

void SoundMgr::PlaySound(const std::string& _name) {
  if (!SettingsMgr::Instance().OpenSound()) return;
  const float now = engine::Time::unscaledTime();
  // Game time is a sum of float frame times: a call a tenth of a second later must count as one.
  constexpr float kRounding = 1e-4f;
  // With a playCD of 0.1, a gap of 0.05 is dropped but 0.09995 passes. A dropped call leaves the
  // record alone, so steady calls still play once per interval.
  if (auto it = playRecord.find(_name); it != playRecord.end() && now - it->second < playCD - kRounding) return;
  // Recorded before loading, so a missing clip is not looked for again within the interval either.
  playRecord[_name] = now;
  MakeSources();
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  engine::AudioSource* source = soundSource.Get();
  if (!clip || source == nullptr || source->voicesOf(*clip) >= maxVoicesPerClip) return;
  source->PlayOneShot(clip, 1.0f);
}

void SoundMgr::PlaySting(const std::string& _name) {
  engine::AudioSource* source = soundSource.Get();
  const int before = source != nullptr ? source->voicesPlaying() : 0;
  PlaySound(_name);
  // PlaySound returns nothing and may refuse, so a grown voice count, say from 2 to 3, is the sign
  // that the sting started.
  if (source == nullptr || source->voicesPlaying() <= before) return;
  const auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  // A 2.5 second clip started at 10.0 keeps the music lowered until 12.5.
  duckUntil_ = engine::Time::unscaledTime() + (clip ? clip->length : 0.0f);
  ApplyMusicVolume();
}

void SoundMgr::StartLoop(LoopState& loop) const {
  engine::AudioSource* source = loop.source.Get();
  // A loop already playing is left alone, so repeated calls do not restart it.
  if (source == nullptr || !source->clip || source->isPlaying()) return;
  if (loop.wanted && SettingsMgr::Instance().OpenSound() && !paused_) source->Play();
}

// Switching off keeps the entry and its source for the next switch on; a name never started
// creates nothing. Calling again while on just updates the volume.
void SoundMgr::SetLoop(const std::string& _name, bool on, float volume) {
  auto it = loops_.find(_name);
  if (!on) {
    if (it != loops_.end()) {
      it->second.wanted = false;
      if (engine::AudioSource* source = it->second.source.Get()) source->Stop();
    }
    return;
  }
  if (it == loops_.end()) {
    MakeSources();
    LoopState loop;
    engine::AudioSource* source = MakeSource(gameObject(), ("loop_" + _name).c_str(), true);
    // The entry is stored even when no clip is found, so the load is not tried again and StartLoop
    // declines it.
    source->clip = LocalAssetMgr::Instance().Load_Music(_name);
    loop.source = source;
    it = loops_.emplace(_name, std::move(loop)).first;
  }
  it->second.wanted = true;
  if (engine::AudioSource* source = it->second.source.Get()) source->SetVolume(volume);
  StartLoop(it->second);
}

bool SoundMgr::Looping(const std::string& _name) const {
  auto it = loops_.find(_name);
  if (it == loops_.end()) return false;
  const engine::AudioSource* source = it->second.source.Get();
  // A loop playing at volume zero counts as not looping.
  return source != nullptr && source->isPlaying() && source->volume() > 0.0f;
}

float SoundMgr::LoopVolume(const std::string& _name) const {
  if (!Looping(_name)) return 0.0f;
  // Looping has just confirmed the entry and its source, so neither is checked again.
  return loops_.find(_name)->second.source->volume();
}

// Pausing stops the loops only and leaves their wanted flags set; resuming goes through
// ApplySwitches, which starts just those still wanted and allowed.
void SoundMgr::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (paused) {
    for (auto& [name, loop] : loops_) {
      if (engine::AudioSource* source = loop.source.Get()) source->Stop();
    }
  } else {
    ApplySwitches();
  }
}

void SoundMgr::ApplySwitches() {
  const SettingsMgr& settings = SettingsMgr::Instance();
  if (engine::AudioSource* music = bgSource.Get(); music != nullptr && music->clip) {
    if (!settings.OpenMusic()) {
      music->Stop();
    } else if (!music->isPlaying()) {
      music->Play();
    }
  }
  const bool effects = settings.OpenSound();
  // Switched off, the effects go quiet at once, those still ringing too.
  if (engine::AudioSource* sound = soundSource.Get(); sound != nullptr && !effects) sound->Stop();
  for (auto& [name, loop] : loops_) {
    engine::AudioSource* source = loop.source.Get();
    if (source == nullptr) continue;
    if (!effects || paused_) {
      source->Stop();
    } else {
      StartLoop(loop);
    }
  }
}

void SoundMgr::ApplyMusicVolume() {
  // A set volume of 0.8 with a duckedMusic of 0.5 would give 0.4.
  if (engine::AudioSource* source = bgSource.Get()) source->SetVolume(musicVolume_ * (ducked() ? duckedMusic : 1.0f));
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  // Stored so that the end of a sting returns to this volume, or to silence when closed.
  musicVolume_ = close ? 0.0f : vol;
  ApplyMusicVolume();
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  // Reaches the one-shots only; each loop takes its volume from SetLoop.
  if (engine::AudioSource* source = soundSource.Get()) source->SetVolume(close ? 0.0f : vol);
}
