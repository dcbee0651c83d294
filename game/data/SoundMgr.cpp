// Music and sound effects through the asset manager's clips.
#include "game/data/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/data/LocalAssetMgr.h"
#include "game/meta/SettingsMgr.h"

namespace {

// Each source sits on a child of its own, so stopping it or setting its volume leaves the others
// alone.
engine::AudioSource* MakeSource(engine::SceneObject& owner, const char* name, bool loop) {
  engine::SceneObject* child = engine::SceneObject::Create(name, &owner.transform());
  auto* source = child->AddComponent<engine::AudioSource>();
  source->loop = loop;
  return source;
}

}  // namespace

void SoundMgr::Start() {
  bgSource = MakeSource(gameObject(), "musicBg", true);
  soundSource = MakeSource(gameObject(), "soundGo", false);
  loopSource = MakeSource(gameObject(), "loopGo", true);
}

void SoundMgr::PlayMusic(const std::string& _name) {
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  engine::AudioSource* source = bgSource.Get();
  // On a failed load the source is untouched, so music already playing goes on.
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
  // With playCD at 0.1 the limit is 0.0999 s: a repeat after 0.05 s is dropped, one after 0.09995
  // s plays. A name without a record always passes.
  if (auto it = playRecord.find(_name); it != playRecord.end() && now - it->second < playCD - kRounding) return;
  // Recorded before loading, so a missing clip is not looked for again within the interval either.
  playRecord[_name] = now;
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (engine::AudioSource* source = soundSource.Get(); clip && source != nullptr) source->PlayOneShot(clip, 1.0f);
}

void SoundMgr::SetLoop(const std::string& _name, bool on) {
  engine::AudioSource* source = loopSource.Get();
  if (source == nullptr) return;
  if (!on) {
    // Turning off an effect that isn't the current loop changes nothing, so a late off for the old
    // effect can't silence its successor.
    if (loopName_ == _name) {
      source->Stop();
      loopName_.clear();
    }
    return;
  }
  if (loopName_ == _name) return;
  // The name is stored even if the loop can't sound yet, so ApplySwitches can start it later.
  // After a missing clip it also makes repeated calls return early instead of loading again.
  loopName_ = _name;
  source->Stop();
  source->clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (source->clip && SettingsMgr::Instance().OpenSound() && !paused_) source->Play();
}

void SoundMgr::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // Must be set before ApplySwitches runs, which reads it to decide whether the loop may sound.
  paused_ = paused;
  engine::AudioSource* loop = loopSource.Get();
  if (loop == nullptr) return;
  if (paused) {
    // Only the sound stops; the name and clip stay for the resume.
    loop->Stop();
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
  if (engine::AudioSource* loop = loopSource.Get(); loop != nullptr && loop->clip) {
    if (!settings.OpenSound() || paused_) {
      // SetLoop clears the name but leaves the clip on the source, so a clip alone doesn't mean
      // that a loop is wanted.
      loop->Stop();
    } else if (!loopName_.empty() && !loop->isPlaying()) {
      loop->Play();
    }
  }
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  // Closing mutes the source and ignores vol; playback itself isn't stopped.
  if (engine::AudioSource* source = bgSource.Get()) source->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  if (engine::AudioSource* source = soundSource.Get()) source->SetVolume(close ? 0.0f : vol);
}
