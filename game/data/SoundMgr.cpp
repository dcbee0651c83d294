// Music and sound effects through the asset manager's clips.
#include "game/data/SoundMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/data/LocalAssetMgr.h"

namespace {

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
}

void SoundMgr::PlayMusic(const std::string& _name) {
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  engine::AudioSource* source = bgSource.Get();
  if (!clip || source == nullptr) return;
  source->clip = std::move(clip);
  source->loop = true;
  source->Play();
}

float SoundMgr::GetMusicLength() const {
  const engine::AudioSource* source = bgSource.Get();
  return source != nullptr && source->clip ? source->clip->length : 0.0f;
}

void SoundMgr::PlaySound(const std::string& _name) {
  const float now = engine::Time::time();
  // Game time is a sum of float frame times: a call a tenth of a second later must count as one.
  constexpr float kRounding = 1e-4f;
  if (auto it = playRecord.find(_name); it != playRecord.end() && now - it->second < playCD - kRounding) return;
  // Recorded before loading, so a missing clip is not looked for again within the interval either.
  playRecord[_name] = now;
  auto clip = LocalAssetMgr::Instance().Load_Music(_name);
  if (engine::AudioSource* source = soundSource.Get(); clip && source != nullptr) source->PlayOneShot(clip, 1.0f);
}

void SoundMgr::SetMusicVol(float vol, bool close) {
  if (engine::AudioSource* source = bgSource.Get()) source->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
  if (engine::AudioSource* source = soundSource.Get()) source->SetVolume(close ? 0.0f : vol);
}
